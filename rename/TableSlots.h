// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Open-addressing tables of a million entries, sized near their count: a power of two at least
// twice the count left them half empty, 16 MB where 13 MB serve. A table of any size picks a
// hash's first slot by scaling the hash to it (a multiply and a shift) instead of masking, and
// probes on linearly from there.

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace varnel {

// The slots for count entries: at most three fifths full. A look for what is not there (most
// looks are) walks some 3.6 slots then, 2.5 at half full, but 6 at seven tenths, which the
// check of 100,000 rows measured slower.
inline std::size_t SlotsFor(std::size_t count) {
  return std::max<std::size_t>(16, count + count * 2 / 3 + 1);
}

// Whether a table of slots slots holding used entries is past the load SlotsFor sizes for.
inline bool PastLoad(std::size_t used, std::size_t slots) { return 5 * used > 3 * slots; }

// The first slot of a 32-bit hash in a table of slots slots (fewer than 2^32), from its high
// bits, so that the hash must be mixed well.
inline std::size_t FirstSlot(std::uint32_t hash, std::size_t slots) {
  return static_cast<std::size_t>((std::uint64_t{hash} * slots) >> 32);
}

// The slot after slot i, wrapping at the end.
inline std::size_t NextSlot(std::size_t i, std::size_t slots) { return ++i == slots ? 0 : i; }

}  // namespace varnel
