#pragma once

// How the program's heap treats large blocks of memory.
namespace Heap {

// From now on, large blocks come from the heap and are reused once freed. By default glibc maps
// each block over 32 MiB afresh and unmaps it when it is freed, so every re-layout of a
// megabyte-long line (its glyphs take some 35 bytes a character) faulted in all those pages again:
// a third of the time of a keystroke in the line. Called once a document with such a line is
// shown, not before: while large blocks stay on the heap, opening a big file peaks some 60 MB
// higher (the freed file bytes are kept for reuse).
void reuseLargeBlocks();

// Gives the heap's free memory back to the system, which reuseLargeBlocks would otherwise keep:
// after a document is closed or replaced.
void returnFreeMemory();

} // namespace Heap
