// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tables of megabytes read at random: each look at one costs a miss of the address cache
// besides the data cache, unless the system backs the table with large pages.

#include <cstddef>
#include <cstdint>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace varnel {

// Asks the system to back the whole pages within bytes from data with large pages, where it
// has them on request; a hint, to be given before the memory is first written.
inline void AskForLargePages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t bytes) {
#ifdef __linux__
  constexpr std::uintptr_t kPage = 4096;
  const auto first = (reinterpret_cast<std::uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kPage - 1);
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
}

// Sizes table to count default slots, on large pages where the system gives them and the table
// is large enough to hold one: a smaller table fits the caches, and a hint for it would only
// split the allocator's mapping.
template <typename Slot>
void SizeLargeTable(std::vector<Slot>& table, std::size_t count) {
  constexpr std::size_t kWorthLargePages = std::size_t{4} << 20;
  table.reserve(count);
  const std::size_t bytes = count * sizeof(Slot);
  if (bytes >= kWorthLargePages) AskForLargePages(table.data(), bytes);
  table.resize(count);
}

}  // namespace varnel
