/*
 * A first-fit allocator over one anonymous 32 MiB mapping, made on first use and kept for the
 * whole run. A table with one entry per 1 KiB block records each allocation's length at its first
 * block. UpperMalloc searches that table for a run of free blocks, UpperFree clears the entry of
 * the block holding an address, and GetUpperSize reads it. No lock guards the table.
 */
#include "kestro/runtime/graphics/upper_malloc.h"

#include <sys/mman.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

namespace kestro {
namespace {

// Entry i holds the length in blocks of the allocation starting at block i,
// 0 when block i starts none.
struct Pool {
  std::byte* base = nullptr;
  std::array<std::uint32_t, kUpperBlockCount> blocks{};
};

Pool& pool() {
  // A function-local static is built once, on first call. If mmap fails, base stays null and every
  // UpperMalloc reports out of memory.
  static Pool instance = [] {
    Pool created;
    void* mapping =
        mmap(nullptr, kUpperPoolSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping != MAP_FAILED) created.base = static_cast<std::byte*>(mapping);
    return created;
  }();
  return instance;
}

std::size_t blocks_for(std::size_t size) {
  // Rounds up: 3000 bytes give 2 + 1 = 3 blocks.
  const std::size_t blocks = size / kUpperBlockSize + (size % kUpperBlockSize != 0 ? 1 : 0);
  // A 0-byte request still takes one block, so each allocation owns a distinct start block.
  return blocks == 0 ? 1 : blocks;
}

// First fit: walks the table from block 0, jumping over each allocation.
std::optional<std::size_t> find_free_run(const Pool& p, std::size_t wanted) {
  std::size_t run_start = 0;
  std::size_t block = 0;
  while (block < kUpperBlockCount) {
    if (p.blocks[block] != 0) {
      // Skipping the whole allocation lands on the block just past it, where a new free run may
      // begin.
      block += p.blocks[block];
      run_start = block;
      continue;
    }
    ++block;
    // Returns as soon as the run is long enough, so the lowest fitting run is chosen.
    if (block - run_start == wanted) return run_start;
  }
  return std::nullopt;
}

// The block holding `address`, if it lies inside the pool.
std::optional<std::size_t> block_of(const Pool& p, const void* address) {
  if (p.base == nullptr) return std::nullopt;
  const auto target = reinterpret_cast<std::uintptr_t>(address);
  const auto start = reinterpret_cast<std::uintptr_t>(p.base);
  // The start is checked first, so the unsigned subtraction cannot wrap.
  if (target < start || target - start >= kUpperPoolSize) return std::nullopt;
  return (target - start) / kUpperBlockSize;
}

}  // namespace

void* UpperMalloc(std::size_t size) {
  Pool& p = pool();
  const std::size_t wanted = blocks_for(size);
  const auto start = p.base == nullptr ? std::nullopt : find_free_run(p, wanted);
  if (!start) {
    std::fputs("UpperMalloc out of mem!", stdout);
    return nullptr;
  }
  p.blocks[*start] = static_cast<std::uint32_t>(wanted);
  return p.base + *start * kUpperBlockSize;
}

void* UpperMallocZeroed(std::size_t size) {
  void* memory = UpperMalloc(size);
  if (memory != nullptr) std::memset(memory, 0, size);
  return memory;
}

void UpperFree(void* address) {
  Pool& p = pool();
  const auto block = block_of(p, address);
  if (!block) {
    std::fprintf(stderr, "UpperFree of not UpperMalloced mem: %p\n", address);
    return;
  }
  // An off-boundary address is only reported. The entry of its block is still cleared, which frees
  // an allocation starting in that block and does nothing for one that merely covers it.
  if (static_cast<std::byte*>(address) != p.base + *block * kUpperBlockSize) {
    std::fprintf(stderr, "delete error: %p\n", address);
  }
  p.blocks[*block] = 0;
}

int GetUpperSize(const void* address) {
  const Pool& p = pool();
  const auto block = block_of(p, address);
  if (!block) {
    std::fprintf(stderr, "GetUpperSize of not UpperMalloced mem: %p\n", address);
    return -1;
  }
  // A block that starts no allocation has entry 0 and reports size 0, even if it lies inside one.
  return static_cast<int>(p.blocks[*block] * kUpperBlockSize);
}

}  // namespace kestro
