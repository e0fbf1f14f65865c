// A pin of the list's names lets another thread read them in place while the list goes on being
// written: whatever the list does meanwhile, the pinned bytes stay as they were, and once the pin
// goes the list reuses its space again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FileList.h"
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

struct PinnedWork {
  const char* what;
  std::function<void(std::unique_ptr<FileList>& list, NamePin& pin)> run;
};

const std::vector<PinnedWork> kPinnedWork = {
    // Writes that would reuse the names' own space or space given back.
    {"every name rewritten", [](auto& list, auto&) { RewriteAll(*list, "w"); }},
    {"rewritten twice", [](auto& list, auto&) {
       RewriteAll(*list, "w");
       RewriteAll(*list, "v");
     }},
    {"files added after rows were removed", [](auto& list, auto&) {
       for (int n = 0; n < 60; ++n) list->RemoveRow(1 + n % (list->RowCount() - 1));
       for (int n = 0; n < 200; ++n) list->AddFile("C:\\x\\" + std::string(n % 530 + 1, 'r'));
     }},
    {"reverted, sorted, moved", [](auto& list, auto&) {
       list->Revert();
       list->SortRows(false);
       list->MoveRow(1, list->RowCount() - 1);
       RewriteAll(*list, "s");
     }},
    // The list lets go of all its bytes.
    {"cleared and filled again", [](auto& list, auto&) {
       list->Clear();
       for (int n = 0; n < 300; ++n) list->AddFile("C:\\y\\" + std::string(n % 600 + 1, 'c'));
     }},
    {"another list assigned", [](auto& list, auto&) {
       const auto other = MixedList();
       *list = *other;
       RewriteAll(*list, "o");
     }},
    {"another list moved onto it", [](auto& list, auto&) { *list = std::move(*MixedList()); }},
    {"ended", [](auto& list, auto&) { list.reset(); }},
    // The pin goes where the list goes.
    {"moved away and written there", [](auto& list, auto&) {
       FileList moved = std::move(*list);
       RewriteAll(moved, "m");
       moved.Clear();
     }},
    // A later pin holds the bytes after the first goes.
    {"first pin gone, a later one held", [](auto& list, NamePin& pin) {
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
    std::vector<std::string_view> views;
    std::vector<std::string> copies;
    for (int row = 1; row < list->RowCount(); ++row) {
      for (const int column : kNameColumns) {
        views.push_back(list->Cells(column, row));
        copies.emplace_back(views.back());
      }
    }
    NamePin pin = list->PinNames();
    work.run(list, pin);
    for (std::size_t n = 0; n < views.size(); ++n) ASSERT_EQ(views[n], copies[n]) << "name " << n;
    pin.Release();

    // The space set aside comes back into the list's use sound: writes read back as written.
    if (!list) continue;
    RewriteAll(*list, "after");
    for (int row = 1; row < list->RowCount(); ++row)
      for (const int column : kNameColumns)
        ASSERT_EQ(list->Cells(column, row).substr(0, 5), "after") << row << " " << column;
  }
}

TEST(NamePinTest, SpaceGivenBackWhilePinnedIsReusedOnceThePinGoes) {
  auto list = MixedList();
  const auto rewriteRounds = [&](int rounds) {
    for (int round = 0; round < rounds; ++round) RewriteAll(*list, round % 2 ? "odd" : "even");
  };
  rewriteRounds(4);
  const std::size_t settled = list->NameBytesHeld();
  rewriteRounds(4);
  EXPECT_EQ(list->NameBytesHeld(), settled);

  for (int pins = 0; pins < 2; ++pins) {
    NamePin pin = list->PinNames();
    const std::size_t pinned = list->NameBytesHeld();
    // Rounds that kept to the space held above take fresh space now; the second time, the space
    // given back after the first pin serves as many rounds first.
    rewriteRounds(200 * (pins + 1));
    EXPECT_GT(list->NameBytesHeld(), pinned);
    pin.Release();
    const std::size_t released = list->NameBytesHeld();
    rewriteRounds(200);
    EXPECT_EQ(list->NameBytesHeld(), released) << "pin " << pins;
  }
}

}  // namespace
}  // namespace varnel
