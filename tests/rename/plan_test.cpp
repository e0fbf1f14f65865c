// SPDX-License-Identifier: GPL-3.0-or-later
// The plan on its own, against a made-up disk: each row's verdict and the order of the steps.
#include "rename/Plan.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace varnel {
namespace {

struct PlanCase {
  const char* title;
  std::set<std::string> onDisk;                           // names in folder "d/"
  std::vector<std::pair<std::string, std::string>> rows;  // old name -> new name
  std::string verdicts;  // per row: g goes, k keeps its name, n no file, r refused name,
                         // s same file twice, d duplicate target, t target taken
  std::string steps;     // per step: row number, then '>' direct, 't' to temp, 'f' from temp
  // Per row, the row its verdict names, '-' for none; empty: none names one.
  std::string rowsNamed = "";
};

const PlanCase kPlanCases[] = {
    // Row order, unless a row waits
    {"independent rows", {"a", "b"}, {{"a", "x"}, {"b", "y"}}, "gg", "1>2>"},
    {"a chain goes tail first", {"a", "b"}, {{"a", "b"}, {"b", "c"}}, "gg", "2>1>"},
    {"a swap opens with a temporary name", {"a", "b"}, {{"a", "b"}, {"b", "a"}}, "gg", "1t2>1f"},
    {"a three-cycle", {"a", "b", "c"}, {{"a", "b"}, {"b", "c"}, {"c", "a"}}, "ggg", "1t3>2>1f"},
    {"a cycle entered from its second row",
     {"a", "b", "c", "x"},
     {{"x", "y"}, {"b", "c"}, {"c", "a"}, {"a", "b"}},
     "gggg",
     "1>2t4>3>2f"},

    // Refusals
    {"a separator, a dot, two dots",
     {"a", "b", "c"},
     {{"a", "x/y"}, {"b", "."}, {"c", ".."}},
     "rrr",
     ""},
    {"a typed row without a file", {}, {{"", "x"}}, "n", ""},
    {"the later of two rows to one name", {"a", "b"}, {{"a", "x"}, {"b", "x"}}, "gd", "1>", "-1"},
    {"the later of two rows for one file", {"a"}, {{"a", "x"}, {"a", "y"}}, "gs", "1>", "-1"},
    {"a name a later row keeps", {"a", "b"}, {{"a", "b"}, {"b", "b"}}, "tk", "2>", "2-"},
    {"a name an earlier row keeps", {"a", "b"}, {{"b", "b"}, {"a", "b"}}, "kt", "1>", "-1"},
    {"a target outside the batch, and the chain behind it",
     {"a", "b", "c"},
     {{"a", "b"}, {"b", "c"}},
     "tt",
     "",
     "2-"},
    {"a chain behind a refused row", {"a", "b"}, {{"a", "b"}, {"b", "../b"}}, "tr", ""},
    {"a longer chain behind a refused row",
     {"a", "b", "c"},
     {{"a", "b"}, {"b", "c"}, {"c", "../c"}},
     "ttr",
     "",
     "2--"},

    // A change of case onto a name that seems taken goes through a temporary name
    {"a change of case", {"A", "a"}, {{"A", "a"}}, "g", "1t1f"},
    {"a change of case onto a free name", {"A"}, {{"A", "a"}}, "g", "1>"},
};

char VerdictLetter(RowVerdict verdict) {
  switch (verdict) {
    case RowVerdict::Goes:
      return 'g';
    case RowVerdict::KeepsName:
      return 'k';
    case RowVerdict::NoFile:
      return 'n';
    case RowVerdict::RefusedName:
      return 'r';
    case RowVerdict::SameFileTwice:
      return 's';
    case RowVerdict::DuplicateTarget:
      return 'd';
    case RowVerdict::TargetTaken:
      return 't';
    default:
      return '?';
  }
}

// Steps as the cases spell them.
std::string StepsOf(const RenamePlan& plan) {
  std::string steps;
  for (const PlanStep& step : plan.steps)
    steps += std::to_string(plan.items[step.item].row) + (step.kind == StepKind::Direct   ? ">"
                                                          : step.kind == StepKind::ToTemp ? "t"
                                                                                          : "f");
  return steps;
}

std::string RowsNamedBy(const RenamePlan& plan) {
  std::string named;
  for (std::size_t i = 0; i < plan.items.size(); ++i) {
    const int other = plan.ItemDependedOn(static_cast<int>(i));
    named += other < 0 ? '-' : static_cast<char>('0' + plan.items[other].row);
  }
  return named.find_first_not_of('-') == std::string::npos ? "" : named;
}

std::string VerdictsOf(const RenamePlan& plan) {
  std::string verdicts;
  for (const PlanItem& item : plan.items) verdicts += VerdictLetter(item.verdict);
  return verdicts;
}

// Every name exists that does not start with a dot.
bool AllButTemporaryNames(std::string_view, std::string_view name) { return name[0] != '.'; }

// Each case is planned as the apply plans, and as the window's check does, with a stop flag that
// stays down: the same plan either way.
TEST(PlanTest, Cases) {
  const std::atomic<bool> neverStopped{false};
  for (const StopToken stop : {StopToken(), StopToken(neverStopped)}) {
    for (const PlanCase& c : kPlanCases) {
      SCOPED_TRACE(c.title);
      PlanRequests items;
      int row = 0;
      for (const auto& [from, to] : c.rows) items.Add(++row, from.empty() ? "" : "d/", from, to);
      int probes = 0;
      const ExistsProbe exists = [&](std::string_view folder, std::string_view name) {
        ++probes;
        return folder == "d/" && c.onDisk.contains(std::string(name));
      };
      const RenamePlan plan = PlanRenames(items, exists, PlanRules{{"/"}, ".tmp-"}, {}, stop);
      EXPECT_FALSE(plan.stopped);
      EXPECT_EQ(VerdictsOf(plan), c.verdicts);
      EXPECT_EQ(StepsOf(plan), c.steps);
      EXPECT_EQ(RowsNamedBy(plan), c.rowsNamed);
      // One per old path, one per target that no row frees, one per temporary name.
      EXPECT_LE(probes, 3 * static_cast<int>(c.rows.size()));
    }
  }
}

// Rows name their folder through whatever string the reader keeps of it: two strings of one
// folder, or more folders than the planner keeps apart at once, and paths still meet.
TEST(PlanTest, PathsMeetWhicheverStringNamesTheirFolder) {
  const std::string first = "d/", second = "d/";
  PlanRequests items;
  items.Add(1, first, "a", "b");
  items.Add(2, second, "b", "c");
  items.Add(3, first, "x", "c");
  items.Add(4, second, "a", "z");
  const RenamePlan plan =
      PlanRenames(std::move(items),
                  [](std::string_view folder, std::string_view name) {
                    return folder == "d/" && (name == "a" || name == "b" || name == "x");
                  },
                  {{"/"}, ".tmp-"});
  EXPECT_EQ(VerdictsOf(plan), "ggds");
  EXPECT_EQ(StepsOf(plan), "2>1>");

  constexpr int kFolders = 300;  // each with a swap, its two rows kFolders rows apart
  std::vector<std::string> folders;
  for (int n = 0; n < kFolders; ++n) folders.push_back("f" + std::to_string(n) + "/");
  PlanRequests swaps;
  for (int n = 0; n < 2 * kFolders; ++n)
    swaps.Add(n + 1, folders[n % kFolders], n < kFolders ? "a" : "b", n < kFolders ? "b" : "a");
  const RenamePlan swapped = PlanRenames(std::move(swaps), AllButTemporaryNames, {{"/"}, ".tmp-"});
  EXPECT_EQ(VerdictsOf(swapped), std::string(2 * kFolders, 'g'));
  EXPECT_EQ(swapped.tempNames.size(), std::size_t{kFolders});
  EXPECT_EQ(swapped.steps.size(), std::size_t{3 * kFolders});
}

// A cycle through every row, for every count of rows around the sizes where the planner's tables
// are as full as they get.
TEST(PlanTest, CyclesOfEveryLength) {
  for (int rows = 2; rows <= 120; ++rows) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    std::vector<std::string> names;
    for (int n = 0; n < rows; ++n) names.push_back("n" + std::to_string(n));
    PlanRequests items;
    for (int n = 0; n < rows; ++n) items.Add(n + 1, "d/", names[n], names[(n + 1) % rows]);
    const RenamePlan plan = PlanRenames(std::move(items), AllButTemporaryNames, {{"/"}, ".tmp-"});
    std::string steps = "1t";
    for (int n = rows; n > 1; --n) steps += std::to_string(n) + ">";
    EXPECT_EQ(VerdictsOf(plan), std::string(rows, 'g'));
    EXPECT_EQ(StepsOf(plan), steps + "1f");
  }
}

// A disk that ignores letter case, with a listing of "d/" that holds "Photo.jpg" (file 1) and two
// hard links of one file, "h1" and "h2" (file 2); folder "e/" holds "x" (file 3) and is not listed.
// Two rows that reach one file by two names are one file given twice, but the two links of one
// file are two entries; the rows whose files were found by their listed names are asked for their
// identities only when their folder holds a row whose file was not.
TEST(PlanTest, TwoNamesOfOneFileAreOneFileGivenTwice) {
  const auto lower = [](std::string_view name) {
    std::string lowered(name);
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
  };
  const std::map<std::string, std::uint64_t> files = {
      {"d/photo.jpg", 1}, {"d/h1", 2}, {"d/h2", 2}, {"e/x", 3}};
  const std::set<std::string> listed = {"d/Photo.jpg", "d/h1", "d/h2"};
  const auto fileAt = [&](std::string_view folder, std::string_view name) {
    const auto file = files.find(lower(std::string(folder).append(name)));
    return file == files.end() ? 0 : file->second;
  };
  std::multiset<std::string> askedAbout;
  DiskQuestions questions;
  questions.sameEntry = [&](std::string_view folder, std::string_view a, std::string_view b) {
    return fileAt(folder, a) == fileAt(folder, b) && fileAt(folder, a) != 2;
  };
  questions.fileIdentity = [&](int, std::string_view folder, std::string_view name,
                               bool* byListedName) {
    const std::string path = std::string(folder).append(name);
    askedAbout.insert(path);
    if (byListedName) *byListedName = listed.contains(path);
    return FileIdentity{9, fileAt(folder, name)};
  };
  const ExistsProbe exists = [&](std::string_view folder, std::string_view name) {
    return fileAt(folder, name) != 0;
  };
  const auto plan = [&](const std::vector<std::pair<std::string, std::string>>& rows) {
    PlanRequests items;
    int row = 0;
    for (const auto& [path, newName] : rows)
      items.Add(++row, std::string_view(path).substr(0, 2), std::string_view(path).substr(2),
                newName);
    askedAbout.clear();
    return VerdictsOf(PlanRenames(std::move(items), exists, {{"/"}, ".tmp-"}, {}, {}, questions));
  };
  // The rows view the names in these vectors, which outlive each plan.
  const std::vector<std::pair<std::string, std::string>> spelledTwice = {
      {"d/Photo.jpg", "a.jpg"}, {"d/h1", "h3"}, {"d/PHOTO.JPG", "b.jpg"}, {"d/h2", "h4"}};
  EXPECT_EQ(plan(spelledTwice), "ggsg");
  const std::vector<std::pair<std::string, std::string>> spelledFirst = {{"d/PHOTO.JPG", "b.jpg"},
                                                                         {"d/Photo.jpg", "a.jpg"}};
  EXPECT_EQ(plan(spelledFirst), "gs");
  const std::vector<std::pair<std::string, std::string>> listedOnly = {
      {"d/Photo.jpg", "a.jpg"}, {"d/h1", "h3"}, {"e/x", "y"}};
  EXPECT_EQ(plan(listedOnly), "ggg");
  EXPECT_EQ(askedAbout, (std::multiset<std::string>{"d/Photo.jpg", "d/h1", "e/x"}));
}

// A temporary name that is taken gets a number; the plan never counts on a taken name.
TEST(PlanTest, TemporaryNamesAvoidNamesOnDisk) {
  const std::set<std::string, std::less<>> onDisk = {"d/a", "d/b", "d/.tmp-1", "d/.tmp-1-1"};
  PlanRequests items;
  items.Add(1, "d/", "a", "b");
  items.Add(2, "d/", "b", "a");
  const RenamePlan plan = PlanRenames(
      std::move(items),
      [&](std::string_view folder, std::string_view name) {
        return onDisk.contains(std::string(folder).append(name));
      },
      PlanRules{{"/"}, ".tmp-"});
  EXPECT_EQ(plan.TempName(plan.items[0]), ".tmp-1-2");
}

// A plan told to stop returns soon after, marked stopped and without steps, whichever pass it was
// in; the probe is asked little more once the flag is up.
TEST(PlanTest, StopsSoonAfterItIsTold) {
  struct StopCase {
    const char* title;
    char askedAbout;  // the flag goes up at this probe of an old ('a') or a new ('b') name,
    int probe;        // counted from 1; 0 before planning
  };
  const StopCase kStopCases[] = {
      {"before planning", 'a', 0},
      {"while the first old paths are asked", 'a', 3},
      {"while the old paths are asked", 'a', 60000},
      {"while the targets are asked", 'b', 5000},
  };
  constexpr int kRows = 100000;
  std::vector<std::string> names;  // a0 -> b0, a1 -> b1, ...; only the a's exist
  for (int n = 0; n < kRows; ++n)
    for (const char prefix : {'a', 'b'}) names.push_back(prefix + std::to_string(n));
  for (const StopCase& c : kStopCases) {
    SCOPED_TRACE(c.title);
    PlanRequests items;
    for (int n = 0; n < kRows; ++n) items.Add(n + 1, "d/", names[2 * n], names[2 * n + 1]);
    std::atomic<bool> stop{c.probe == 0};
    int asked[2] = {0, 0};  // of old names, of new ones
    int askedAfterStop = 0;
    const ExistsProbe exists = [&](std::string_view, std::string_view name) {
      if (stop) ++askedAfterStop;
      if (++asked[name[0] - 'a'] == c.probe && name[0] == c.askedAbout) stop = true;
      return name[0] == 'a';
    };
    const RenamePlan plan =
        PlanRenames(std::move(items), exists, PlanRules{{"/"}, ".tmp-"}, {}, StopToken(stop));
    EXPECT_TRUE(plan.stopped);
    EXPECT_TRUE(plan.steps.empty());
    EXPECT_LT(askedAfterStop, kRows / 10);
    EXPECT_EQ(asked[1] > 0, c.askedAbout == 'b');
  }
}

// Swaps are ordered last, each through a temporary name: a stop that comes while they are ordered
// leaves no part of the order behind to be carried out.
TEST(PlanTest, AStopWhileOrderingLeavesNoSteps) {
  constexpr int kSwaps = 20000;
  std::vector<std::string> names;
  for (int n = 0; n < kSwaps; ++n)
    for (const char prefix : {'x', 'y'}) names.push_back(prefix + std::to_string(n));
  PlanRequests items;
  for (int n = 0; n < kSwaps; ++n) {
    items.Add(2 * n + 1, "d/", names[2 * n], names[2 * n + 1]);
    items.Add(2 * n + 2, "d/", names[2 * n + 1], names[2 * n]);
  }
  std::atomic<bool> stop{false};
  int tempNamesAsked = 0;
  const ExistsProbe exists = [&](std::string_view, std::string_view name) {
    if (name[0] != '.') return true;
    if (++tempNamesAsked == 5000) stop = true;
    return false;
  };
  const RenamePlan plan =
      PlanRenames(std::move(items), exists, PlanRules{{"/"}, ".tmp-"}, {}, StopToken(stop));
  EXPECT_TRUE(plan.stopped);
  EXPECT_TRUE(plan.steps.empty());
  EXPECT_LT(tempNamesAsked, kSwaps);
}

}  // namespace
}  // namespace varnel
