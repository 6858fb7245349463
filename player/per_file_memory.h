#pragma once
// libmpv takes large buffers for every file it opens and frees them when the file ends: one
// of 10 MiB on its opener thread, a few of 0.5 to 2 MiB more. glibc raises its mmap
// threshold to the size of each large buffer freed, and from then on serves such buffers
// from the heap of whichever thread asks, which keeps them once freed: the resident size
// then climbs by 10 MB steps over the opens, although nothing stays in use.

// Pins glibc's mmap threshold at its default, so buffers of 128 KiB and more are mapped on
// their own and go back to the system when freed. Once a process is enough.
void KeepLargeBuffersMapped();

// Gives the free pages in glibc's heaps back to the system: for when a file has ended.
void ReleaseFreedMemory();
