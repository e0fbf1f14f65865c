// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/Journal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace varnel {
namespace {

// A journal of many entries goes to its file in pieces: every entry and the checksum over all of
// them come back as written, and a byte changed far into the file is still noticed.
TEST(JournalTest, ALongJournalReadsBackWholeAndItsChecksumCoversEveryPiece) {
  TempFolder journals;
  const std::string folder = journals.Path() + "photos/";
  constexpr std::size_t kEntries = 20000;  // some 1.5 MB
  const auto name = [](const char* stem, std::size_t i) {
    return std::string(stem) + "-" + std::to_string(i) + "-a-name-long-enough-to-fill-pieces.jpg";
  };
  std::vector<std::string> oldNames, newNames;
  for (std::size_t i = 0; i < kEntries; ++i) {
    oldNames.push_back(name("photo", i));
    newNames.push_back(name("trip", i));
  }
  // Every kind of stamp, and none, in turn; a stamp of 0 too.
  const auto identity = [](std::size_t i) {
    return FileIdentity{7, i + 1, static_cast<StampKind>(i % 4), (i % 4 == 0) ? 0 : i / 3};
  };
  std::string path;
  {
    const JournalWriter writer(journals.Path(), kEntries, [&](std::size_t i) {
      return JournalItem{folder, oldNames[i], newNames[i], {}, kNoEntry, identity(i)};
    });
    path = writer.Path();
  }

  const JournalContents contents = ReadJournal(path);
  ASSERT_EQ(contents.entries.size(), kEntries);
  for (std::size_t i = 0; i < kEntries; ++i) {
    const JournalEntry& entry = contents.entries[i];
    ASSERT_EQ(entry.oldPath, folder + oldNames[i]) << i;
    ASSERT_EQ(entry.newPath, folder + newNames[i]) << i;
    ASSERT_EQ(entry.identity, identity(i)) << i;
    ASSERT_EQ(entry.identity.stampKind, identity(i).stampKind) << i;
  }

  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::size_t late = bytes.rfind(newNames[kEntries - 2]);
  ASSERT_NE(late, std::string::npos);
  bytes[late] = 'T';
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  EXPECT_THROW(ReadJournal(path), JournalError);
}

}  // namespace
}  // namespace varnel
