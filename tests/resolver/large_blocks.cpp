#include "tests/resolver/large_blocks.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<qsizetype> largeBlocks{0};

// The usable size, read the same way on allocation and release, tells a block's class.
bool IsLarge(void *block)
{
    return block && malloc_usable_size(block) >= static_cast<std::size_t>(LargeBlockBytes);
}

void *Allocate(std::size_t size) noexcept
{
    void *block = std::malloc(size ? size : 1);
    if (IsLarge(block))
        ++largeBlocks;
    return block;
}

}  // namespace

qsizetype LargeBlocksInUse()
{
    return largeBlocks.load();
}

// The array and aligned forms stay the run-time's: each pairs with its own release.
void *operator new(std::size_t size)
{
    if (void *block = Allocate(size))
        return block;
    throw std::bad_alloc();
}

void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    return Allocate(size);
}

void operator delete(void *block) noexcept
{
    if (IsLarge(block))
        --largeBlocks;
    std::free(block);
}

void operator delete(void *block, std::size_t) noexcept
{
    operator delete(block);
}

void operator delete(void *block, const std::nothrow_t &) noexcept
{
    operator delete(block);
}
