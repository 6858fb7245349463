#pragma once
// Counts the large blocks of memory that operator new has handed out and operator delete
// has not taken back. This program's operator new and delete replace the ones every loaded
// library calls, so the count includes what the resolver library allocates.

#include <QtGlobal>

// Blocks of at least this many bytes are counted.
inline constexpr qsizetype LargeBlockBytes = 512 * 1024;

// The large blocks in use now, by any thread of the process.
qsizetype LargeBlocksInUse();
