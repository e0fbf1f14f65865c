// SPDX-License-Identifier: GPL-3.0-or-later
// Space given back while the store is pinned comes back span by span, exactly as it was given,
// however the spans lie against each other and the ends of their blocks.
#include "filelist/SpanMarks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace varnel {
namespace {

constexpr std::size_t kBlock = 4096;
constexpr std::size_t kGranule = 8;

// A span as (block, offset, bytes).
struct Span {
  int block;
  std::size_t offset;
  std::size_t bytes;
  bool operator==(const Span&) const = default;
  auto operator<=>(const Span&) const = default;
};

struct MarksCase {
  const char* what;
  std::vector<Span> spans;
};

const MarksCase kCases[] = {
    {"none", {}},
    {"one span", {{0, 64, 24}}},
    // Spans that touch come back apart.
    {"adjacent spans of one size", {{0, 0, 16}, {0, 16, 16}, {0, 32, 16}}},
    {"adjacent spans of different sizes", {{1, 8, 8}, {1, 16, 512}, {1, 528, 24}}},
    // Where the granule words and the block end.
    {"across a word of granules", {{0, 64 * kGranule - 8, 24}}},
    {"the block's last granules", {{1, kBlock - 16, 16}, {0, kBlock - 8, 8}}},
    {"the block's first granule", {{2, 0, 8}}},
    {"every block", {{2, 100 * kGranule, 40}, {0, 8, 8}, {1, 0, 512}}},
};

TEST(SpanMarksTest, GivesBackEverySpanMarkedAsItWasMarked) {
  for (const MarksCase& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<std::unique_ptr<char[]>> blocks;
    SpanMarks marks(kBlock, kGranule);
    for (int n = 0; n < 3; ++n) {
      blocks.push_back(std::make_unique<char[]>(kBlock));
      marks.AddBlock(blocks.back().get());
    }
    for (const Span& span : c.spans) marks.Mark(blocks[span.block].get() + span.offset, span.bytes);
    std::vector<Span> taken;
    marks.TakeAll([&](char* at, std::size_t bytes) {
      for (int n = 0; n < 3; ++n)
        if (at >= blocks[n].get() && at < blocks[n].get() + kBlock)
          taken.push_back({n, static_cast<std::size_t>(at - blocks[n].get()), bytes});
    });
    std::vector<Span> expected = c.spans;
    std::ranges::sort(expected);
    std::ranges::sort(taken);
    EXPECT_EQ(taken, expected);

    // Taken once: marked again, only the new span comes back.
    marks.Mark(blocks[1].get() + 8, 8);
    taken.clear();
    marks.TakeAll([&](char* at, std::size_t bytes) {
      taken.push_back({1, static_cast<std::size_t>(at - blocks[1].get()), bytes});
    });
    EXPECT_EQ(taken, (std::vector<Span>{{1, 8, 8}}));
  }
}

// Spans handed out since the pin are young until given back, or until a later pin ages them all.
TEST(SpanMarksTest, YoungSpansAreYoungUntilTakenOrAged) {
  std::vector<std::unique_ptr<char[]>> blocks;
  SpanMarks marks(kBlock, kGranule);
  for (int n = 0; n < 2; ++n) {
    blocks.push_back(std::make_unique<char[]>(kBlock));
    marks.AddBlock(blocks.back().get());
  }
  char* const a = blocks[0].get() + 64 * kGranule;
  char* const b = blocks[1].get() + kBlock - kGranule;
  char* const c = blocks[1].get();
  EXPECT_FALSE(marks.Young(a));
  marks.MarkYoung(a);
  marks.MarkYoung(b);
  marks.Mark(c, 16);
  EXPECT_TRUE(marks.Young(a));
  EXPECT_TRUE(marks.Young(b));
  EXPECT_FALSE(marks.Young(c));
  EXPECT_FALSE(marks.Young(a + kGranule));
  EXPECT_TRUE(marks.TakeYoung(a));
  EXPECT_FALSE(marks.Young(a));
  EXPECT_FALSE(marks.TakeYoung(a));
  marks.AgeAll();
  EXPECT_FALSE(marks.Young(b));
  // Ageing leaves what was given back.
  std::vector<std::size_t> taken;
  marks.TakeAll([&](char* at, std::size_t bytes) {
    EXPECT_EQ(at, c);
    taken.push_back(bytes);
  });
  EXPECT_EQ(taken, std::vector<std::size_t>{16});
}

}  // namespace
}  // namespace varnel
