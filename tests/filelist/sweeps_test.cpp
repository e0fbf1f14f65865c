// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/Sweeps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestLists.h"

namespace varnel {
namespace {

using test::ColumnOf;
using test::ListWithNames;
using test::NewNames;
using test::RunStep;
using test::With;
using Names = std::vector<std::string>;

// Setting values that select code page 949; the empty-text insert test reuses them.
const SettingValues kCp949 = With({{Setting::CodePage, "949"}});

// ---- Delete and replace matched text ----

TEST(DeleteMatchedSweepTest, DeletesInInUseRowsOnly) {
  // Rows count from 1. Row 5 "b" loses its only byte, and the check below shows that an emptied
  // row leaves use. The empty row 2 and the tab-led row 4 keep their names in every sweep in this
  // file.
  FileList list = ListWithNames({"abcabc", "", "xyz", "\tb", "b"});
  RunStep(list, "--delete", {"b"});
  EXPECT_EQ(NewNames(list), (Names{"acac", "", "xyz", "\tb", ""}));
  EXPECT_FALSE(list.InUse(5));
  // A second press finds no "b" in "acac", and row 5 is out of use, so no name changes.
  RunStep(list, "--delete", {"b"});
  EXPECT_EQ(NewNames(list), (Names{"acac", "", "xyz", "\tb", ""}));
}

TEST(ReplaceMatchedSweepTest, WritesOnlyRowsThatMatched) {
  FileList list = ListWithNames({"abcabc", "", "xyz", "\tb"});
  // Each match gets its own replacement: the two b's in "abcabc" give "aXcaXc".
  RunStep(list, "--replace", {"b", "X"});
  EXPECT_EQ(NewNames(list), (Names{"aXcaXc", "", "xyz", "\tb"}));
  // An empty replacement matches nothing; writing the untouched output would empty the names.
  RunStep(list, "--replace", {"a", ""});
  // An empty pattern matches nothing either, so the names written by the first press remain.
  RunStep(list, "--replace", {"", "Y"});
  EXPECT_EQ(NewNames(list), (Names{"aXcaXc", "", "xyz", "\tb"}));
}

// ---- Insert text ----

TEST(InsertSweepTest, InsertsAtTheAnchorOfEveryInUseRow) {
  // Each insert word runs once with the dot anchor off and once with it on. "abc" has no dot, so
  // both anchor settings give the same result for it.
  const struct {
    const char* word;
    bool atDot;
    Names after;
  } cases[] = {
      {"--insert-front", false, {"Xreport.txt", "", "Xabc", "\tz"}},
      {"--insert-front", true, {"reportX.txt", "", "Xabc", "\tz"}},
      {"--insert-end", false, {"report.txtX", "", "abcX", "\tz"}},
      {"--insert-end", true, {"report.Xtxt", "", "abcX", "\tz"}},
  };
  for (const auto& c : cases) {
    FileList list = ListWithNames({"report.txt", "", "abc", "\tz"});
    // The anchor setting is switched per case; the code page is fixed at 949 for all four.
    RunStep(list, c.word, {"X"},
            With({{Setting::AnchorAtDot, c.atDot ? "on" : ""}, {Setting::CodePage, "949"}}));
    // The word and the flag are streamed so that a failure names its case.
    EXPECT_EQ(NewNames(list), c.after) << c.word << " " << c.atDot;
  }
}

TEST(InsertSweepTest, EmptyTextStillWritesEveryRow) {
  FileList list = ListWithNames({"a.txt", "b"});
  // Inserting empty text leaves each name exactly as it was.
  RunStep(list, "--insert-end", {""}, kCp949);
  EXPECT_EQ(NewNames(list), (Names{"a.txt", "b"}));
}

// ---- Sequence numbers ----

TEST(NumberSweepTest, ExampleTableWithPrefixA) {
  const struct {
    const char* word;
    bool anchored;
    Names after;
  } cases[] = {
      {"--number-front", false, {"A001report.txt", "", "A002notes"}},
      {"--number-front", true, {"reportA001.txt", "", "A002notes"}},
      {"--number-end", false, {"report.txtA001", "", "notesA002"}},
      {"--number-end", true, {"report.A001txt", "", "notesA002"}},
  };
  for (const auto& c : cases) {
    // The empty row 2 gets no number and uses none, so "notes" gets 002, not 003. With no start
    // value or digit pattern given, the numbers read 001, 002.
    FileList list = ListWithNames({"report.txt", "", "notes"});
    RunStep(list, c.word, {},
            With({{Setting::Prefix, "A"},
                  {Setting::AnchorAtDot, c.anchored ? "on" : ""},
                  {Setting::CodePage, "949"}}));
    EXPECT_EQ(NewNames(list), c.after);
  }
}

TEST(NumberSweepTest, PrefixAndSuffixGoAroundEveryRowsNumber) {
  FileList list = ListWithNames({"a", "", "b"});
  // Each number is built as prefix, then the padded digits, then the suffix: "p" + "01" + "-" +
  // "a" gives "p01-a".
  RunStep(list, "--number-front", {},
          With({{Setting::Prefix, "p"}, {Setting::Suffix, "-"}, {Setting::DigitPattern, "00"}}));
  EXPECT_EQ(NewNames(list), (Names{"p01-a", "", "p02-b"}));
}

TEST(NumberSweepTest, CounterWrapsFromLargestToSmallest) {
  FileList list = ListWithNames({"a", "b", "c"});
  // The counter starts at the int32 maximum, and the next step wraps to the minimum. Digit pattern
  // "0" pads nothing, so the full values with their signs appear.
  RunStep(list, "--number-front", {},
          With({{Setting::StartValue, "2147483647"}, {Setting::DigitPattern, "0"}}));
  EXPECT_EQ(NewNames(list), (Names{"2147483647a", "-2147483648b", "-2147483647c"}));
}

TEST(NumberSweepTest, BadStartValueThrowsBeforeAnyRowChanges) {
  for (const Names& names : {Names{"a", "", "b"}, Names{""}, Names{}}) {
    FileList list = ListWithNames(names);
    const Names before = NewNames(list);
    // " 5 " has a trailing blank, which the start value rejects. The empty and row-less lists
    // throw too, so the value is read before any row is looked at.
    EXPECT_THROW(RunStep(list, "--number-end", {}, With({{Setting::StartValue, " 5 "}})),
                 ConversionError);
    EXPECT_EQ(NewNames(list), before);
  }
}

// ---- Names past the bound ----

// The first rows would change; the last would pass kMaxNameBytes, so none may. Row 1's new name
// is its intake name and row 3's its disk name, as after an intake and an apply.
TEST(GrowingSweepsTest, NameGrowingPastTheBoundStopsTheSweepBeforeAnyRowChanges) {
  const struct {
    const char* what;
    // Each size overshoots the bound once grown. With kMaxNameBytes = 1048576, replace doubles
    // 524289 bytes to 1048578. Insert adds 2 bytes to 1048575, giving 1048577. Number adds 4 to
    // 1048573, also giving 1048577.
    std::size_t lastRowBytes;  // one byte more than the sweep may grow it to
    std::function<void(FileList&)> sweep;
  } cases[] = {
      {"replace", kMaxNameBytes / 2 + 1,
       [](FileList& list) {
         RunStep(list, "--replace", {"?", "XY"});
       }},
      {"insert", kMaxNameBytes - 1, [](FileList& list) { RunStep(list, "--insert-end", {"ab"}); }},
      {"number", kMaxNameBytes - 3,
       [](FileList& list) {  // prefix "A" and three digits: four bytes
         RunStep(list, "--number-front", {}, With({{Setting::Prefix, "A"}}));
       }},
  };
  for (const auto& c : cases) {
    // Only the last row pushes past the bound; the earlier rows would be changed by every sweep in
    // the table.
    FileList list = ListWithNames({"i1", "", "d3", "b", std::string(c.lastRowBytes, 'z')});
    // The whole list is copied so that all three name columns can be compared afterwards.
    const FileList before = list;
    EXPECT_THROW(c.sweep(list), NameTooLongError) << c.what;
    // All three columns must match the copy, which shows no row was written before the throw.
    for (const int column : {NewNameColumn, DiskNameColumn, IntakeNameColumn})
      EXPECT_EQ(ColumnOf(list, column), ColumnOf(before, column)) << c.what << " " << column;
  }
}

// ---- Delete digits and revert ----

TEST(DeleteDigitsSweepTest, RemovesDigitsFromInUseRows) {
  // Row 2 "12345" loses every byte, so it leaves use, as the check below confirms. The UTF-8
  // Korean name has no ASCII digits and stays whole.
  FileList list = ListWithNames({"file01.txt", "12345", "", "\t12", "사진.jpg"});
  RunStep(list, "--delete-digits");
  EXPECT_EQ(NewNames(list), (Names{"file.txt", "", "", "\t12", "사진.jpg"}));
  EXPECT_FALSE(list.InUse(2));
}

TEST(RevertSweepTest, GivesInUseRowsTheirListedNames) {
  FileList list = ListWithNames({"a", "", "\tb", "c"});
  RunStep(list, "--revert");
  // In-use rows get back "i1" and "i4", the names ListWithNames listed for rows 1 and 4. The empty
  // and tab-led rows are skipped.
  EXPECT_EQ(NewNames(list), (Names{"i1", "", "\tb", "i4"}));
}

}  // namespace
}  // namespace varnel
