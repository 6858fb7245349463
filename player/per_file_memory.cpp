#include "player/per_file_memory.h"

#include <cstdlib>  // defines __GLIBC__ on glibc
#ifdef __GLIBC__
#include <malloc.h>
#endif

void KeepLargeBuffersMapped()
{
#ifdef __GLIBC__
    // glibc's own starting value; setting it at all stops the threshold from moving.
    static const int pinned = mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    (void)pinned;
#endif
}

void ReleaseFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
