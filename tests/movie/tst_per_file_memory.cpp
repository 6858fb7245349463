// Large buffers freed in a process that runs the player go back to the system. glibc would
// otherwise raise the size from which it maps a buffer on its own to that of each one
// freed, and keep the next ones in its heaps: there libmpv's buffers of one open after
// another built up the resident size in steps of about 10 MB.

#include "player_window.h"

#include <QtTest>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace {

// More than the heap has free in one piece, so it is mapped unless glibc's threshold is
// above it; below the 32 MiB up to which glibc raises that threshold.
constexpr std::size_t BufferBytes = 30 * 1024 * 1024;

// Out of the compiler's sight, so the allocations below are really made.
void *volatile Held = nullptr;

// Bytes glibc has mapped for blocks of their own.
std::size_t MappedBytes()
{
    return mallinfo2().hblkhd;
}

}  // namespace

class PerFileMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void freedBufferIsMappedAgain()
    {
#ifdef __SANITIZE_ADDRESS__
        QSKIP("the sanitizer's allocator stands in for glibc's");
#endif
        // Idle, so no other thread maps or unmaps meanwhile.
        PlayerWindow player;
        QVERIFY(player.stream());
        // glibc would take the second from its heap once the first was freed.
        for (int round = 1; round <= 2; ++round) {
            const std::size_t before = MappedBytes();
            Held = std::malloc(BufferBytes);
            QVERIFY(Held);
            std::memset(Held, 1, BufferBytes);
            const std::size_t during = MappedBytes();
            std::free(Held);
            QVERIFY2(during >= before + BufferBytes, qPrintable(QStringLiteral("round %1").arg(round)));
        }
    }
};

QTEST_MAIN(PerFileMemoryTest)
#include "tst_per_file_memory.moc"
