// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/Check.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <memory>

#include "rename/Apply.h"
#include "rename/DiskProbe.h"
#include "rename/EarlyCheck.h"
#include "filelist/FileList.h"
#include "rename/PlatformRename.h"
#include "TempFolder.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace varnel {
namespace {

struct Row {
  std::string added;  // the item's name in the folder; empty for a row typed into
  std::string newName;
};

struct CheckCase {
  const char* title;
  Snapshot disk;
  std::vector<Row> rows;
  // One per row: '.' goes (or keeps its name), 'E' its target exists, 'D' an earlier row wants
  // its target, 'S' an earlier row renames its file, 'N' no file, 'R' refused name, 'L' too long.
  std::string verdicts;
};

const std::string k255(255, 'n');
// Folders of 200 bytes, one within the other, past the 4,096 bytes of a Linux path.
const std::string kPastLongestPath = [] {
  std::string path;
  while (path.size() < 4100) path += std::string(200, 'd') + "/";
  return path + "a";
}();
const std::string k256(256, 'n');

const CheckCase kCheckCases[] = {
    // Rows that go
    {"free targets", {{"a", ""}, {"b", ""}}, {{"a", "a1"}, {"b", "b1"}}, ".."},
    {"a name kept", {{"a", ""}}, {{"a", "a"}}, "."},
    {"a chain, head first", {{"a", ""}, {"b", ""}}, {{"a", "b"}, {"b", "c"}}, ".."},
    {"a chain, tail first", {{"a", ""}, {"b", ""}}, {{"b", "c"}, {"a", "b"}}, ".."},
    {"a swap", {{"a", ""}, {"b", ""}}, {{"a", "b"}, {"b", "a"}}, ".."},
    {"a three-cycle",
     {{"a", ""}, {"b", ""}, {"c", ""}},
     {{"a", "b"}, {"b", "c"}, {"c", "a"}},
     "..."},
    {"a target freed by a row below", {{"a", ""}, {"b", ""}}, {{"a", "b"}, {"b", "z"}}, ".."},
    {"a folder", {{"d/", ""}}, {{"d", "e"}}, "."},
    {"255 bytes", {{"a", ""}}, {{"a", k255}}, "."},
    {"a target whose file is gone, asked for by a row",
     {{"b", ""}},
     {{"b", "a"}, {"a", "c"}},
     ".N"},

    // The target exists
    {"a file outside the batch", {{"a", ""}, {"b", ""}}, {{"a", "b"}}, "E"},
    {"a folder outside the batch", {{"a", ""}, {"d/", ""}}, {{"a", "d"}}, "E"},
    {"a name a row keeps", {{"a", ""}, {"b", ""}}, {{"a", "b"}, {"b", "b"}}, "E."},
    {"a chain blocked at its end",
     {{"a", ""}, {"b", ""}, {"c", ""}},
     {{"a", "b"}, {"b", "c"}},
     "EE"},
    {"a row waiting on a refused row", {{"a", ""}, {"b", ""}}, {{"a", "b"}, {"b", "x/b"}}, "ER"},

#ifndef _WIN32
    // On this disk, which minds case, the other spelling is another file
    {"a change of case onto another file",
     {{"a.txt", ""}, {"A.txt", ""}},
     {{"a.txt", "A.txt"}},
     "E"},
#endif
    {"a change of case onto a free name", {{"a.txt", ""}}, {{"a.txt", "A.txt"}}, "."},
#ifdef _WIN32
    // On this disk, which ignores case, the other spelling is the same file, past ASCII too
    {"one file by two cases", {{"a.txt", ""}}, {{"a.txt", "b"}, {"A.TXT", "c"}}, ".S"},
    {"one file by two cases of a letter past ASCII",
     {{"\u00e9.txt", ""}},
     {{"\u00e9.txt", "b"}, {"\u00c9.txt", "c"}},
     ".S"},
    {"a new name that another file has in another case of a letter past ASCII",
     {{"a", ""}, {"\u00e9", ""}},
     {{"a", "\u00c9"}},
     "E"},
#endif

    // Two rows, one target or one file
    {"two rows to one name", {{"a", ""}, {"b", ""}}, {{"a", "c"}, {"b", "c"}}, ".D"},
    {"the same file twice", {{"a", ""}}, {{"a", "b"}, {"a", "c"}}, ".S"},
    {"the same file through two spellings of its folder",
     {{"d/", ""}, {"d/x", ""}},
     {{"d/x", "y"}, {"d/../d/x", "z"}},
     ".S"},
    {"a swap whose half wants a name an earlier row has",
     {{"a", ""}, {"b", ""}, {"x", ""}},
     {{"x", "a"}, {"a", "b"}, {"b", "a"}},
     "EED"},

    // Rows within a folder that another row renames go first, while their paths reach them
    {"a cycle of folders with a file in one",
     {{"A/", ""}, {"A/x", ""}, {"B/", ""}, {"B/x", ""}},
     {{"A", "B"}, {"B", "A"}, {"A/x", "y"}},
     "..."},
    {"a folder before its files, as find lists them",
     {{"photo/", ""}, {"photo/a", ""}, {"photo/sub/", ""}, {"photo/sub/b", ""}},
     {{"photo", "pic"}, {"photo/a", "pic-a"}, {"photo/sub", "s"}, {"photo/sub/b", "b2"}},
     "...."},
    {"a file whose name is taken, in a folder that goes",
     {{"d/", ""}, {"d/x", ""}, {"d/y", ""}},
     {{"d", "e"}, {"d/x", "y"}},
     ".E"},
    {"a folder whose name is taken, its file renamed within",
     {{"d/", ""}, {"d/x", ""}, {"e", ""}},
     {{"d", "e"}, {"d/x", "x1"}},
     "E."},
    {"a swap within a folder that swaps with another",
     {{"a/", ""}, {"a/1", ""}, {"a/2", ""}, {"b/", ""}},
     {{"a", "b"}, {"b", "a"}, {"a/1", "2"}, {"a/2", "1"}},
     "...."},
    {"a file within a folder that goes, spelled through ..",
     {{"d/", ""}, {"d/f", ""}, {"x/", ""}},
     {{"d", "e"}, {"x/../d/f", "g"}},
     ".."},
    {"a file of a folder that goes, listed twice",
     {{"d/", ""}, {"d/x", ""}},
     {{"d", "e"}, {"d/x", "y"}, {"d/x", "z"}},
     "..S"},

    // No file
    {"a file gone since", {}, {{"gone", "back"}}, "N"},
    {"a name typed into an empty row", {}, {{"", "typed"}}, "N"},
    {"a gone file that keeps its name", {}, {{"gone", "gone"}}, "N"},

    // Refused names
    {"a slash", {{"a", ""}, {"sub/", ""}}, {{"a", "sub/a"}}, "R"},
    {"a dot", {{"a", ""}}, {{"a", "."}}, "R"},
    {"two dots", {{"a", ""}}, {{"a", ".."}}, "R"},
    {"256 bytes", {{"a", ""}}, {{"a", k256}}, "L"},
    {"a refusal before the file is looked for", {}, {{"gone", "x/y"}}, "R"},
#ifndef _WIN32
    {"a path longer than the system takes", {}, {{kPastLongestPath, "b"}}, "L"},
#endif
};

char VerdictChar(RowVerdict verdict) {
  switch (verdict) {
    case RowVerdict::Goes:
    case RowVerdict::KeepsName:
      return '.';
    case RowVerdict::TargetTaken:
      return 'E';
    case RowVerdict::DuplicateTarget:
      return 'D';
    case RowVerdict::SameFileTwice:
      return 'S';
    case RowVerdict::NoFile:
      return 'N';
    case RowVerdict::RefusedName:
      return 'R';
    case RowVerdict::NameTooLong:
      return 'L';
    default:
      return '?';
  }
}

// Verdicts of the rows from first on, one character each.
std::string Verdicts(const std::vector<RowCheck>& failing, int first, int rows) {
  std::string verdicts(rows, '.');
  for (const RowCheck& check : failing)
    if (check.row >= first) verdicts[check.row - first] = VerdictChar(check.verdict);
  return verdicts;
}

std::string Verdicts(const std::vector<RowFailure>& failures, int first, int rows) {
  std::vector<RowCheck> checks;
  for (const RowFailure& failure : failures) checks.push_back({failure.row, failure.verdict});
  return Verdicts(checks, first, rows);
}

// Each case runs with its rows alone, where every path is asked of the disk, and behind rows
// that keep the names of enough files for the folder to be listed instead. Either way a copy of
// the rows gets the same verdicts, and the apply then marks exactly the rows that the check said.
TEST(CheckTest, Cases) {
  for (const bool listed : {false, true}) {
    for (const CheckCase& c : kCheckCases) {
      SCOPED_TRACE(std::string(c.title) + (listed ? ", listed" : ", asked path by path"));
      TempFolder folder;
      Snapshot disk = c.disk;
      FileList list;
      const int fillers = listed ? static_cast<int>(DiskProbe::kMinRowsToList) : 0;
      for (int n = 0; n < fillers; ++n) {
        const std::string name = "filler" + std::to_string(n);
        disk[name] = "";
        list.SetCells(NewNameColumn, list.AddFile(folder.At(name)), name);
      }
      folder.Create(disk);
      std::vector<int> added;
      for (const Row& row : c.rows)
        added.push_back(list.AddFile(row.added.empty() ? "" : folder.At(row.added)));
      // The command-line tool lists the folders while its steps make the new names; rows typed
      // into come into use only then.
      EarlyCheck early(list);
      for (std::size_t n = 0; n < c.rows.size(); ++n)
        list.SetCells(NewNameColumn, added[n], c.rows[n].newName);
      const int rows = static_cast<int>(c.rows.size());

      const Snapshot before = folder.Read();
      const NameCheck check = CheckNewNames(list);
      EXPECT_EQ(folder.Read(), before);
      EXPECT_EQ(check.inUse, fillers + rows);
      EXPECT_EQ(Verdicts(check.failing, fillers + 1, rows), c.verdicts);
      const NameCheck begunEarly = early.Finish(list);
      EXPECT_EQ(begunEarly.inUse, check.inUse);
      EXPECT_EQ(Verdicts(begunEarly.failing, fillers + 1, rows), c.verdicts);
      // The window checks a snapshot of the rows on a thread of its own, while the list goes on
      // changing and may even end.
      auto changing = std::make_unique<FileList>(list);
      RowSnapshot snapshot(*changing);
      for (int row = 1; row < changing->RowCount(); ++row)
        for (const int column : {NewNameColumn, DiskNameColumn})
          changing->SetCells(column, row, "changed-" + std::to_string(row));
      changing.reset();
      const NameCheck copied = CheckNewNames(snapshot);
      EXPECT_EQ(copied.inUse, check.inUse);
      EXPECT_EQ(Verdicts(copied.failing, fillers + 1, rows), c.verdicts);

      const ApplyOutcome outcome = ApplyNewNames(list, ApplySettings{});
      EXPECT_EQ(Verdicts(outcome.failures, fillers + 1, rows), c.verdicts);
    }
  }
}

#ifndef _WIN32
// Row 1 alone fails, refused by the system for error: among the check's rows or the apply's.
template <typename Failing>
void ExpectOnlyRowOneRefused(const std::vector<Failing>& failing, int error) {
  ASSERT_EQ(failing.size(), 1u);
  EXPECT_EQ(failing[0].row, 1);
  EXPECT_EQ(failing[0].verdict, RowVerdict::RenameFailed);
  EXPECT_EQ(failing[0].error, error);
}

// A folder this user may not write to fails the rows that would rename in it, in the check as in
// the apply, for the system's reason; a row that keeps its name there is fine.
TEST(CheckTest, AFolderThatRefusesWritesFailsItsRowsInTheCheckAsInTheApply) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser may write to any folder";
  TempFolder folder;
  folder.Create({{"d/", ""}, {"d/a", ""}, {"d/k", ""}});
  FileList list;
  list.SetCells(NewNameColumn, list.AddFile(folder.At("d/a")), "b");
  list.SetCells(NewNameColumn, list.AddFile(folder.At("d/k")), "k");
  ASSERT_EQ(chmod(folder.At("d").c_str(), 0500), 0);
  const NameCheck check = CheckNewNames(list);
  const ApplyOutcome outcome = ApplyNewNames(list, ApplySettings{});
  chmod(folder.At("d").c_str(), 0700);
  ExpectOnlyRowOneRefused(check.failing, EACCES);
  ExpectOnlyRowOneRefused(outcome.failures, EACCES);
}

// In a sticky folder that another user owns (as /tmp), only a file's owner may rename it: the
// check foresees the refusal of another user's file, the apply says the same without trying,
// and this user's own file goes. Run as root, which may make a file another user's and then be
// that user for a while; the saved id brings root back.
TEST(CheckTest, AnotherUsersFileInAStickyFolderFailsInTheCheckAsInTheApply) {
  if (geteuid() != 0) GTEST_SKIP() << "making a file another user's takes the superuser";
  constexpr uid_t kOther = 65534;  // nobody
  TempFolder folder;
  folder.Create({{"sticky/", ""}, {"sticky/theirs", ""}, {"sticky/mine", ""}});
  ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
  ASSERT_EQ(chmod(folder.At("sticky").c_str(), 01777), 0);
  ASSERT_EQ(chown(folder.At("sticky/mine").c_str(), kOther, kOther), 0);
  FileList list;
  list.SetCells(NewNameColumn, list.AddFile(folder.At("sticky/theirs")), "theirs2");
  list.SetCells(NewNameColumn, list.AddFile(folder.At("sticky/mine")), "mine2");
  ASSERT_EQ(setresuid(kOther, kOther, 0), 0);
  const NameCheck check = CheckNewNames(list);
  const ApplyOutcome outcome = ApplyNewNames(list, ApplySettings{});
  ASSERT_EQ(setresuid(0, 0, 0), 0);
  ExpectOnlyRowOneRefused(check.failing, EPERM);
  ExpectOnlyRowOneRefused(outcome.failures, EPERM);
  EXPECT_EQ(folder.Read(),
            (Snapshot{{"sticky/", ""}, {"sticky/theirs", ""}, {"sticky/mine2", ""}}));
}
#endif

// The check of a snapshot told to stop before it reads the disk says nothing and is marked
// stopped; with the flag down it finds what the check of the list finds. The rows share a
// folder, so that the probe lists it.
TEST(CheckTest, ASnapshotToldToStopSaysNothing) {
  TempFolder folder;
  Snapshot disk;
  FileList list;
  for (std::size_t n = 0; n < 2 * DiskProbe::kMinRowsToList; ++n) {
    const std::string name = "f" + std::to_string(n);
    disk[name] = "";
    list.SetCells(NewNameColumn, list.AddFile(folder.At(name)), "f0");
  }
  folder.Create(disk);
  const NameCheck unflagged = CheckNewNames(list);
  ASSERT_EQ(unflagged.failing.size(), 2 * DiskProbe::kMinRowsToList - 1);
  for (const bool raised : {true, false}) {
    SCOPED_TRACE(raised ? "raised" : "down");
    const std::atomic<bool> stop{raised};
    RowSnapshot snapshot(list);
    const NameCheck check = CheckNewNames(snapshot, StopToken(stop));
    EXPECT_EQ(check.stopped, raised);
    EXPECT_EQ(check.failing.size(), raised ? 0 : unflagged.failing.size());
    EXPECT_EQ(check.inUse, raised ? 0 : unflagged.inUse);
  }
}

// The probe answers as lstat does, from a listing or not.
TEST(DiskProbeTest, AnswersAsTheDiskDoes) {
  TempFolder folder;
  folder.Create({{"file", ""}, {"dir/", ""}, {"Upper", ""}});
#ifndef _WIN32
  // A dangling link; on Windows "dangling" stays absent, as links need rights a test lacks.
  std::filesystem::create_symlink("nowhere", folder.At("dangling"));
#endif
  for (const std::size_t rows : {std::size_t{1}, DiskProbe::kMinRowsToList}) {
    const std::string path = folder.Path();
    PlanRequests items;
    for (std::size_t row = 0; row < rows; ++row) items.Add(1, path, "file", "x");
    DiskProbe probe(items);
    for (const char* name : {"file", "dir", "dangling", "Upper", "upper", "absent", "dir/x"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(probe.Exists(path, name), PathExists(folder.At(name)));
    }
  }
}

// Names are UTF-8 on Windows, and these are not all.
#ifndef _WIN32
// A listing of names of every length around the probe's eight-byte steps, of bytes above 0x7f
// whose low bits spell a capital, and of enough long names to fill more than one of its blocks
// of names, asked about by rows that name some of them, some in another case, and some names
// that are not there: the probe answers for each name, for its other case and for a name one
// byte longer, as lstat does.
TEST(DiskProbeTest, AnswersForEveryNameOfALargeListing) {
  TempFolder folder;
  std::vector<std::string> names;
  for (std::size_t size = 1; size <= 25; ++size) {
    names.push_back(std::string(size, 'a'));
    names.push_back(std::string(size - 1, 'b') + 'Q');
  }
  names.push_back("\xc3\x81");  // 0xc3 is a capital C with its top bit set
  names.push_back("\xe3\x81");
  names.push_back("photo-\xc9.jpg");
  for (int n = 0; n < 9000; ++n) names.push_back(std::to_string(n) + std::string(240, 'L'));
  Snapshot disk;
  for (const std::string& name : names) disk[name] = "";
  folder.Create(disk);

  const std::string path = folder.Path();
  std::vector<std::string> rowNames = {"A", "aa", "bbQ", "bbq", "none", "NONE", "\xc3\x81"};
  for (std::size_t n = 0; rowNames.size() < names.size() / 10; ++n)
    rowNames.push_back(names[n * 7 % names.size()] + (n % 3 == 0 ? "-gone" : ""));
  PlanRequests items;
  for (const std::string& name : rowNames) items.Add(1, path, name, "x");
  DiskProbe probe(items);
  names.insert(names.end(), rowNames.begin(), rowNames.end());
  for (const std::string& name : names) {
    std::string otherCase = name;
    for (char& c : otherCase)
      if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') c ^= 0x20;
    for (const std::string& asked : {name, otherCase, name + "z"}) {
      probe.Prefetch(path, asked);
      ASSERT_EQ(probe.Exists(path, asked), PathExists(folder.At(asked))) << asked;
    }
  }
}
#endif

// A listing sized for its rows grows as the folder's other names come: with every count of
// them around the points where it grows, the probe still answers for each name as lstat does.
TEST(DiskProbeTest, AnswersAsItsListingGrows) {
  constexpr std::size_t kRows = DiskProbe::kMinRowsToList;
  for (std::size_t others = 0; others <= 2 * kRows; ++others) {
    SCOPED_TRACE(std::to_string(others) + " other names");
    TempFolder folder;
    Snapshot disk;
    for (std::size_t n = 0; n < kRows; ++n) disk["row" + std::to_string(n)] = "";
    for (std::size_t n = 0; n < others; ++n) disk["other" + std::to_string(n)] = "";
    folder.Create(disk);
    const std::string path = folder.Path();
    std::vector<std::string> rowNames;
    for (std::size_t n = 0; n < kRows; ++n) rowNames.push_back("row" + std::to_string(n));
    PlanRequests items;
    for (const std::string& name : rowNames) items.Add(1, path, name, "x");
    DiskProbe probe(items);
    for (std::size_t n = 0; n <= 2 * kRows; ++n)
      for (const std::string& name : {"row" + std::to_string(n), "other" + std::to_string(n)})
        ASSERT_EQ(probe.Exists(path, name), disk.contains(name)) << name;
  }
}

TEST(ListFolderTest, ListsEveryNameOrRefusesWhenThereAreMore) {
  TempFolder folder;
  folder.Create({{"a", ""}, {"b/", ""}, {"c", ""}});
  Snapshot seen;
  EXPECT_TRUE(ListFolder(folder.Path(), 3, [&](std::string_view name) {
    seen[std::string(name)] = "";
    return true;
  }));
  EXPECT_EQ(seen, (Snapshot{{"a", ""}, {"b", ""}, {"c", ""}}));
  EXPECT_FALSE(ListFolder(folder.Path(), 2, [](std::string_view) { return true; }));
  const auto none = [](std::string_view) {
    ADD_FAILURE();
    return true;
  };
  EXPECT_TRUE(ListFolder(folder.At("none/"), 10, none));
  EXPECT_TRUE(ListFolder(folder.At("a/"), 10, none));
  // The caller may stop the listing after any name: it is then incomplete.
  int names = 0;
  EXPECT_FALSE(ListFolder(folder.Path(), 3, [&](std::string_view) { return ++names < 2; }));
  EXPECT_EQ(names, 2);
}

}  // namespace
}  // namespace varnel
