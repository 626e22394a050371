#pragma once

#include <cstddef>

namespace kestro {

// The display memory pool: 32 MiB that the display hardware can read, handed
// out in 1 KiB blocks. Every picture's pixel buffer comes from here. The pool
// is mapped once per run, on first use.
inline constexpr std::size_t kUpperBlockSize = 1024;
inline constexpr std::size_t kUpperBlockCount = 32768;
inline constexpr std::size_t kUpperPoolSize = kUpperBlockSize * kUpperBlockCount;

// ceil(size / 1 KiB) blocks (at least one) at the first free run from the
// pool's start; nullptr, after "UpperMalloc out of mem!", when none is found.
void* UpperMalloc(std::size_t size);

// UpperMalloc, with the `size` bytes handed out cleared to 0.
void* UpperMallocZeroed(std::size_t size);

// Clears the table entry of the block holding `address`, which releases the
// allocation starting there. Complains on standard error about an address
// outside the pool (and ignores it) or off a block boundary.
void UpperFree(void* address);

// The size in bytes of the allocation starting at the block holding
// `address` (0 for a free block); -1 for an address outside the pool.
int GetUpperSize(const void* address);

}  // namespace kestro
