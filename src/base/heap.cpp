#include "base/heap.h"

#include <cstdlib> // defines __GLIBC__ with the C library's version
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Well above the blocks of a 10 MB line (about 350 MB of glyphs), so that they stay on the heap.
constexpr int largeBlock = 1 << 30;

} // namespace

void Heap::reuseLargeBlocks()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, largeBlock);
    mallopt(M_TRIM_THRESHOLD, largeBlock);
#endif
}

void Heap::returnFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
