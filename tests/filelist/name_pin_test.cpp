// SPDX-License-Identifier: GPL-3.0-or-later
// A pin of the list's names lets another thread read them in place while the list goes on being
// written: whatever the list does meanwhile, the pinned bytes stay as they were, and once the pin
// goes the list reuses its space again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "filelist/FileList.h"
#include "TestLists.h"

namespace varnel {
namespace {

using test::WindowsRules;

constexpr int kNameColumns[] = {NewNameColumn, DiskNameColumn, IntakeNameColumn};

// Rows of every size class and beyond it, some with three alike names, some with three
// different ones.
std::unique_ptr<FileList> MixedList() {
  auto list = std::make_unique<FileList>(WindowsRules());
  for (int row = 1; row <= 120; ++row) {
    const std::string name = std::string(row * 7 % 600 + 1, 'a' + row % 26) + std::to_string(row);
    list->AddFile("C:\\photos\\" + name);
    if (row % 3 == 0) list->SetCells(NewNameColumn, row, "new-" + name);
    if (row % 5 == 0) list->SetCells(DiskNameColumn, row, "disk-" + name);
  }
  return list;
}

// Writes every name of every row with a text of its size, then one of another size.
void RewriteAll(FileList& list, const std::string& tag) {
  for (int row = 1; row < list.RowCount(); ++row) {
    for (const int column : kNameColumns) {
      const std::size_t size = list.Cells(column, row).size();
      list.SetCells(column, row, std::string(size, tag[0]));
      list.SetCells(column, row, tag + std::to_string(row) + std::string(size % 40, 'z'));
    }
  }
}

// The texts of every name, and views of them.
struct HeldNames {
  explicit HeldNames(const FileList& list) {
    for (int row = 1; row < list.RowCount(); ++row) {
      for (const int column : kNameColumns) {
        views.push_back(list.Cells(column, row));
        copies.emplace_back(views.back());
      }
    }
  }
  // Whether every view still shows the text it showed when taken.
  bool Intact() const {
    return std::equal(views.begin(), views.end(), copies.begin(), copies.end());
  }
  std::vector<std::string_view> views;
  std::vector<std::string> copies;
};

struct PinnedWork {
  const char* what;
  std::function<void(std::unique_ptr<FileList>& list, NamePin& pin)> run;
};

const std::vector<PinnedWork> kPinnedWork = {
    // Writes that would reuse the names' own space or space given back.
    {"every name rewritten", [](auto& list, auto&) { RewriteAll(*list, "w"); }},
    {"rewritten twice",
     [](auto& list, auto&) {
       RewriteAll(*list, "w");
       RewriteAll(*list, "v");
     }},
    {"files added after rows were removed",
     [](auto& list, auto&) {
       for (int n = 0; n < 60; ++n) list->RemoveRow(1 + n % (list->RowCount() - 1));
       for (int n = 0; n < 200; ++n) list->AddFile("C:\\x\\" + std::string(n % 530 + 1, 'r'));
     }},
    {"reverted, sorted, moved",
     [](auto& list, auto&) {
       list->Revert();
       list->SortRows(false);
       list->MoveRow(1, list->RowCount() - 1);
       RewriteAll(*list, "s");
     }},
    // The list lets go of all its bytes.
    {"cleared and filled again",
     [](auto& list, auto&) {
       list->Clear();
       for (int n = 0; n < 300; ++n) list->AddFile("C:\\y\\" + std::string(n % 600 + 1, 'c'));
     }},
    {"another list assigned",
     [](auto& list, auto&) {
       const auto other = MixedList();
       *list = *other;
       RewriteAll(*list, "o");
     }},
    {"another list moved onto it", [](auto& list, auto&) { *list = std::move(*MixedList()); }},
    {"ended", [](auto& list, auto&) { list.reset(); }},
    // The pin goes where the list goes.
    {"moved away and written there",
     [](auto& list, auto&) {
       FileList moved = std::move(*list);
       RewriteAll(moved, "m");
       moved.Clear();
     }},
    // A later pin holds the bytes after the first goes.
    {"first pin gone, a later one held",
     [](auto& list, NamePin& pin) {
       NamePin later = list->PinNames();
       pin.Release();
       pin = std::move(later);
       RewriteAll(*list, "l");
       list->Clear();
     }},
};

TEST(NamePinTest, PinnedBytesStayAsTheyWereWhateverTheListDoes) {
  for (const PinnedWork& work : kPinnedWork) {
    SCOPED_TRACE(work.what);
    std::unique_ptr<FileList> list = MixedList();
    const HeldNames held(*list);
    NamePin pin = list->PinNames();
    work.run(list, pin);
    EXPECT_TRUE(held.Intact());
    pin.Release();

    // The space set aside comes back into the list's use sound: writes read back as written.
    if (!list) continue;
    RewriteAll(*list, "after");
    for (int row = 1; row < list->RowCount(); ++row)
      for (const int column : kNameColumns)
        ASSERT_EQ(list->Cells(column, row).substr(0, 5), "after") << row << " " << column;
  }
}

// Names written since the pin was taken are no pin's: they are rewritten in place and their
// space reused at once, until a later pin holds them too.
TEST(NamePinTest, NamesWrittenSinceThePinAreReusedUntilTheNextPin) {
  auto list = MixedList();
  const HeldNames before(*list);
  NamePin first = list->PinNames();
  const auto rewriteRounds = [&](int rounds) {
    for (int round = 0; round < rounds; ++round) RewriteAll(*list, round % 2 ? "odd" : "even");
  };
  rewriteRounds(4);
  const std::size_t settled = list->NameBytesHeld();
  rewriteRounds(200);
  EXPECT_EQ(list->NameBytesHeld(), settled);

  const HeldNames written(*list);
  NamePin second = list->PinNames();
  rewriteRounds(2);
  list->Clear();
  EXPECT_TRUE(written.Intact());
  EXPECT_TRUE(before.Intact());
  first.Release();
  EXPECT_TRUE(written.Intact());
}

// Which space serves a name, followed through names of a size class no other name has: space a
// pin holds is neither rewritten nor reused until the pin goes; space handed out since is.
TEST(NamePinTest, SpaceGivenBackWhilePinnedIsReusedOnceThePinGoes) {
  FileList list(WindowsRules());
  for (int n = 0; n < 7; ++n) list.AddFile("C:\\photos\\file-" + std::to_string(n) + ".jpg");
  const std::string big(100, 'p');
  const auto at = [&](int row) { return list.Cells(NewNameColumn, row).data(); };
  list.SetCells(NewNameColumn, 1, big);
  list.SetCells(NewNameColumn, 5, big + "5");
  const char* const pinned = at(1);
  const char* const rewritten = at(5);

  NamePin pin = list.PinNames();
  EXPECT_TRUE(list.NamesPinned());
  list.SetCells(NewNameColumn, 5, big + "6");
  EXPECT_NE(at(5), rewritten) << "a pinned name rewritten in place";
  list.SetCells(NewNameColumn, 1, "short");
  list.SetCells(NewNameColumn, 2, big + "2");
  EXPECT_NE(at(2), pinned) << "pinned space reused";
  const char* const young = at(2);
  list.SetCells(NewNameColumn, 2, big + "3");
  EXPECT_EQ(at(2), young) << "a name written since the pin not rewritten in place";
  list.SetCells(NewNameColumn, 2, "short");
  list.SetCells(NewNameColumn, 3, big);
  EXPECT_EQ(at(3), young) << "space given back since the pin not reused";

  pin.Release();
  EXPECT_FALSE(list.NamesPinned());
  list.SetCells(NewNameColumn, 4, big);
  list.SetCells(NewNameColumn, 6, big);
  EXPECT_EQ(std::minmax(at(4), at(6)), std::minmax(pinned, rewritten))
      << "space given back while pinned not reused after";
  const char* const reused = at(4);
  list.SetCells(NewNameColumn, 4, big + "4");
  EXPECT_EQ(at(4), reused) << "not rewritten in place after";
}

}  // namespace
}  // namespace varnel
