/*
 * Each block is a reference-counted GfxNative holding a byte vector and a lock count. The
 * allocation owns the first reference and streams add theirs with Retain, so Free only drops the
 * allocation's reference and the bytes go with the last holder. Locking only counts.
 */
#include "gfx/gfx_global_memory.h"

#include "gfx/gfx_native.h"

#include <vector>

class GfxGlobalBlock : public GfxNative {
 public:
  std::vector<char> bytes;
  int locks = 0;
};

// The flags are not read; every block is zeroed and movable alike.
GfxGlobalHandle GfxGlobalAlloc(unsigned, std::size_t bytes) {
  auto* block = new GfxGlobalBlock;
  block->bytes.assign(bytes, 0);  // always zeroed: stale heap bytes never leak into an image
  return block;
}

GfxGlobalHandle GfxGlobalFree(GfxGlobalHandle block) {
  if (!block) return block;
  block->Release();
  return nullptr;
}

std::size_t GfxGlobalSize(GfxGlobalHandle block) { return block ? block->bytes.size() : 0; }

bool GfxGlobalReAlloc(GfxGlobalHandle block, std::size_t bytes) {
  if (!block) return false;
  // Resizing may move the bytes, so an address from an earlier Lock may no longer hold.
  block->bytes.resize(bytes, 0);
  return true;
}

char* GfxGlobalLock(GfxGlobalHandle block) {
  if (!block) return nullptr;
  ++block->locks;
  return block->bytes.data();
}

bool GfxGlobalUnlock(GfxGlobalHandle block) {
  if (!block || block->locks == 0) return false;
  // True while other locks remain: with two locks, the first unlock answers true and the second
  // false.
  return --block->locks > 0;
}

void GfxGlobalRetain(GfxGlobalHandle block) {
  if (block) block->Retain();
}

void GfxGlobalRelease(GfxGlobalHandle block) {
  if (block) block->Release();
}

int GfxGlobalHolders(GfxGlobalHandle block) { return block ? block->References() : 0; }
