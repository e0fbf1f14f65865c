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
using Names = std::vector<std::string>;

// A setting that counts how often it is read.
struct Counted {
  std::string value;
  int reads = 0;
  TextSetting Text() {
    return [this] {
      ++reads;
      return value;
    };
  }
  FlagSetting Flag() {
    return [this] {
      ++reads;
      return value == "checked";
    };
  }
};

// ---- Delete and replace matched text ----

TEST(DeleteMatchedSweepTest, DeletesInInUseRowsOnly) {
  FileList list = ListWithNames({"abcabc", "", "xyz", "\tb", "b"});
  DeleteMatchedSweep(list, "b");
  EXPECT_EQ(NewNames(list), (Names{"acac", "", "xyz", "\tb", ""}));
  EXPECT_FALSE(list.InUse(5));
  DeleteMatchedSweep(list, "b");
  EXPECT_EQ(NewNames(list), (Names{"acac", "", "xyz", "\tb", ""}));
}

TEST(ReplaceMatchedSweepTest, WritesOnlyRowsThatMatched) {
  FileList list = ListWithNames({"abcabc", "", "xyz", "\tb"});
  ReplaceMatchedSweep(list, "b", "X");
  EXPECT_EQ(NewNames(list), (Names{"aXcaXc", "", "xyz", "\tb"}));
  // An empty replacement matches nothing; writing the untouched output would empty the names.
  ReplaceMatchedSweep(list, "a", "");
  ReplaceMatchedSweep(list, "", "Y");
  EXPECT_EQ(NewNames(list), (Names{"aXcaXc", "", "xyz", "\tb"}));
}

// ---- Insert text ----

TEST(InsertSweepTest, ReadsTextAndAnchorForEveryRow) {
  FileList list = ListWithNames({"report.txt", "", "abc", "\tz"});
  int textReads = 0;
  Counted anchor{"checked"};
  // A text that changes between rows shows in which row each read was used.
  const InsertSettings settings{[&] { return std::to_string(++textReads); }, anchor.Flag()};
  InsertSweep(list, Placement::Front, settings, CodePage::Cp949);
  EXPECT_EQ(NewNames(list), (Names{"report1.txt", "", "2abc", "\tz"}));
  EXPECT_EQ(textReads, 2);
  EXPECT_EQ(anchor.reads, 2);
}

TEST(InsertSweepTest, EmptyTextStillWritesEveryRow) {
  FileList list = ListWithNames({"a.txt", "b"});
  Counted text{""}, anchor{""};
  InsertSweep(list, Placement::End, {text.Text(), anchor.Flag()}, CodePage::Cp949);
  EXPECT_EQ(NewNames(list), (Names{"a.txt", "b"}));
}

// ---- Sequence numbers ----

struct NumberFixture {
  Counted start{"1"}, pattern{"000"}, prefix{"A"}, suffix{""}, anchor{""};
  NumberSettings Settings() {
    return {start.Text(), pattern.Text(), prefix.Text(), suffix.Text(), anchor.Flag()};
  }
};

TEST(NumberSweepTest, ExampleTableWithPrefixA) {
  const struct {
    Placement where;
    bool anchored;
    Names after;
  } cases[] = {
      {Placement::Front, false, {"A001report.txt", "", "A002notes"}},
      {Placement::Front, true, {"reportA001.txt", "", "A002notes"}},
      {Placement::End, false, {"report.txtA001", "", "notesA002"}},
      {Placement::End, true, {"report.A001txt", "", "notesA002"}},
  };
  for (const auto& c : cases) {
    FileList list = ListWithNames({"report.txt", "", "notes"});
    NumberFixture f;
    f.anchor = Counted{c.anchored ? "checked" : ""};
    NumberSweep(list, c.where, f.Settings(), CodePage::Cp949);
    EXPECT_EQ(NewNames(list), c.after);
    EXPECT_EQ(f.start.reads, 1);
    EXPECT_EQ(f.pattern.reads, 1);
    EXPECT_EQ(f.prefix.reads, 2);
    EXPECT_EQ(f.suffix.reads, 2);
    EXPECT_EQ(f.anchor.reads, 2);
  }
}

TEST(NumberSweepTest, PrefixAndSuffixAreReadAnewForEachRow) {
  FileList list = ListWithNames({"a", "b"});
  int prefixReads = 0;
  NumberFixture f;
  f.suffix = Counted{"-"};
  NumberSettings settings = f.Settings();
  settings.prefix = [&] { return std::string(++prefixReads, 'p'); };
  NumberSweep(list, Placement::Front, settings, CodePage::Cp949);
  EXPECT_EQ(NewNames(list), (Names{"p001-a", "pp002-b"}));
}

TEST(NumberSweepTest, CounterWrapsFromLargestToSmallest) {
  FileList list = ListWithNames({"a", "b", "c"});
  NumberFixture f;
  f.start = Counted{"2147483647"};
  f.pattern = Counted{"0"};
  f.prefix = Counted{""};
  NumberSweep(list, Placement::Front, f.Settings(), CodePage::Cp949);
  EXPECT_EQ(NewNames(list), (Names{"2147483647a", "-2147483648b", "-2147483647c"}));
}

TEST(NumberSweepTest, BadStartValueThrowsBeforeAnyRowChanges) {
  for (const Names& names : {Names{"a", "", "b"}, Names{""}, Names{}}) {
    FileList list = ListWithNames(names);
    const Names before = NewNames(list);
    NumberFixture f;
    f.start = Counted{" 5 "};
    EXPECT_THROW(NumberSweep(list, Placement::End, f.Settings(), CodePage::Cp949), ConversionError);
    EXPECT_EQ(NewNames(list), before);
    EXPECT_EQ(f.pattern.reads + f.prefix.reads + f.suffix.reads + f.anchor.reads, 0);
  }
}

// ---- Names past the bound ----

// The first rows would change; the last would pass kMaxNameBytes, so none may. Row 1's new name
// is its intake name and row 3's its disk name, as after an intake and an apply.
TEST(GrowingSweepsTest, NameGrowingPastTheBoundStopsTheSweepBeforeAnyRowChanges) {
  const struct {
    const char* what;
    std::size_t lastRowBytes;  // one byte more than the sweep may grow it to
    std::function<void(FileList&)> sweep;
  } cases[] = {
      {"replace", kMaxNameBytes / 2 + 1,
       [](FileList& list) { ReplaceMatchedSweep(list, "?", "XY"); }},
      {"insert", kMaxNameBytes - 1,
       [](FileList& list) {
         Counted text{"ab"}, anchor{""};
         InsertSweep(list, Placement::End, {text.Text(), anchor.Flag()}, CodePage::Utf8);
       }},
      {"number", kMaxNameBytes - 3,
       [](FileList& list) {
         NumberFixture f;  // prefix "A" and three digits: four bytes
         NumberSweep(list, Placement::Front, f.Settings(), CodePage::Utf8);
       }},
  };
  for (const auto& c : cases) {
    FileList list = ListWithNames({"i1", "", "d3", "b", std::string(c.lastRowBytes, 'z')});
    const FileList before = list;
    EXPECT_THROW(c.sweep(list), NameTooLongError) << c.what;
    for (const int column : {NewNameColumn, DiskNameColumn, IntakeNameColumn})
      EXPECT_EQ(ColumnOf(list, column), ColumnOf(before, column)) << c.what << " " << column;
  }
}

// ---- Delete digits ----

TEST(DeleteDigitsSweepTest, RemovesDigitsFromInUseRows) {
  FileList list = ListWithNames({"file01.txt", "12345", "", "\t12", "사진.jpg"});
  DeleteDigitsSweep(list);
  EXPECT_EQ(NewNames(list), (Names{"file.txt", "", "", "\t12", "사진.jpg"}));
  EXPECT_FALSE(list.InUse(2));
}

}  // namespace
}  // namespace varnel
