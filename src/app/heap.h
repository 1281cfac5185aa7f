#pragma once

// How the program's heap treats large blocks of memory.
namespace Heap {

// Large blocks (the glyphs of a long line, the text of a big file) come from the heap and are
// reused once freed. By default glibc maps each block over 32 MiB afresh and unmaps it when it is
// freed, so every re-layout of a megabyte-long line faulted in some 35 MB of new pages again: a
// third of its time on this kind of machine. Call once, before anything large is allocated.
void reuseLargeBlocks();

// Gives the heap's free memory back to the system, which reuseLargeBlocks would otherwise keep:
// after a document is closed or replaced.
void returnFreeMemory();

} // namespace Heap
