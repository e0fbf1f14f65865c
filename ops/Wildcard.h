// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The forward wildcard matcher: "*" and "?" are wildcards, every other byte stands for itself,
// except that under UTF-8 a character of the pattern is found whole and "?" stands for one whole
// character. Texts are whole byte strings of any length; nothing is copied into fixed buffers.

#include <cstddef>
#include <string_view>
#include <vector>

#include "ops/CodePage.h"

namespace varnel {

// The delete and the replace variant differ only in how the bytes after a "*" are read.
enum class MatchVariant { Delete, Replace };

struct MatchMarks {
  int count = 0;           // number of matches, 0 for none
  std::vector<int> marks;  // one cell per byte of the name: 0 or the match number from 1
};

// First position at or after from where the byte c fits in text ("?" fits at any byte); -1 if
// none.
std::ptrdiff_t FindFrom(std::size_t from, char c, std::string_view text);

// One pattern matched against many names, as a sweep does: the pattern is read once, and the
// marks' memory serves every name. The pattern's bytes must outlive the matcher.
class WildcardMatcher {
 public:
  WildcardMatcher(std::string_view pattern, MatchVariant variant, CodePage cp = HostCodePage());
  // The matches of the pattern in name, as MarkMatches numbers them; good until the next call.
  const MatchMarks& Mark(std::string_view name);
  MatchVariant Variant() const { return variant_; }

  // The element a star runs up to: the first after it that is not passed over.
  struct StarTarget {
    std::size_t index = std::string_view::npos;
  };

  // What the attempts on one name learnt of a star: where its target's last search began and
  // what it found, and the place of its target from which the rest of an attempt failed.
  struct StarMemo {
    std::size_t searchedFrom = std::string_view::npos;
    std::size_t foundAt = std::string_view::npos;
    std::size_t foundSize = 0;
    std::size_t failedAt = std::string_view::npos;
    std::size_t passedAt = std::string_view::npos;  // in the attempt numbered passedInAttempt
    std::size_t passedInAttempt = 0;
  };

 private:
  std::vector<std::string_view> elements_;  // the units placed one at a time
  std::vector<StarTarget> targets_;         // by element: where a star there runs up to
  MatchVariant variant_;
  CodePage cp_;
  MatchMarks marks_;
  // Kept between names for their memory.
  std::vector<StarMemo> starMemos_;          // by element
  std::vector<std::size_t> charactersFrom_;  // by byte of the name
};

// Numbers the matches of pattern in name; an empty pattern or name gives no match. Each match is
// one stretch of the name: the pattern's first element is found at its next place, every later
// one must stand right after the one before, a star runs up to the next place of the element
// after it (a run of stars is one star), and an attempt that fails begins again one character
// past where its first element stood. Further matches are looked for while the characters left
// are at least as many as the first match holds, and never after a match that ends with a star
// without a target (it leaves the search on its own last character). Under UTF-8 each valid
// multi-byte character of the pattern is placed as a whole, "?" covers the whole character where
// it lands (a byte that opens no valid character counts as one) and sizes count characters;
// under code page 949 "?" is one byte and sizes count bytes.
MatchMarks MarkMatches(std::string_view pattern, std::string_view name, MatchVariant variant,
                       CodePage cp = HostCodePage());

}  // namespace varnel
