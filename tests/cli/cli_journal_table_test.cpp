// SPDX-License-Identifier: GPL-3.0-or-later
// An apply and the --undo that follows, on real folders, with every file's content checked at
// its expected path after each. The cases are batches that a journal knowing files only by the
// text of their paths took back wrongly: a row in the working folder after a row elsewhere, a
// journal undone from another folder, folders undone with their files, a name another file took
// meanwhile, and a file left under a temporary name; then undos killed halfway, which the next
// --undo takes on from where they left each file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "rename/Apply.h"
#include "CliProcess.h"
#include "rename/Journal.h"
#include "rename/JournalHistory.h"
#include "rename/Undo.h"
#include "cli/FailureReason.h"
#include "filelist/FileList.h"
#include "cli/Report.h"
#include "TempFolder.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace varnel::test {
namespace {

namespace fs = std::filesystem;

// Where a case's folder is: a temporary folder, or a FAT or exFAT disk through FUSE mounted on
// it, whose listings give other inode numbers than lstat, and whose files have no birth time.
enum class Disk { Temporary, FatThroughFuse, ExfatThroughFuse };

// Called as each row's rename begins, with the folder of the case.
using RowHook = std::function<void(int row, const TempFolder& root)>;

struct JournalCase {
  const char* title;
  Snapshot before;
  // The apply: varnel-cli's arguments, run in applyIn (under the case's folder), where "@" starts
  // a path at the case's folder; or, with a hook, these rows applied through the library.
  std::string applyIn;
  std::vector<std::string> apply;
  std::vector<std::pair<std::string, std::string>> rows;  // path under the folder, new name
  RowHook duringApply;
  Snapshot afterApply;
  std::string applyLine;  // a line of the apply's report, "@" for the case's folder
  // What changes on disk before the undo, which runs in undoIn.
  std::function<void(const TempFolder& root)> between;
  std::string undoIn;
  Snapshot afterUndo;
  // A line of the undo's report, "@" for the case's folder; empty for a batch that changed
  // nothing, which the undo passes over.
  std::string undoLine;
  int undoStatus = 0;
  // Undos before the --undo, each stopped as a crash would after so many renames, and what they
  // leave on disk.
  std::vector<long> undosKilledAfter = {};
  Snapshot afterKilledUndos = {};
  Disk disk = Disk::Temporary;
};

void PrintTo(const JournalCase& c, std::ostream* out) { *out << c.title; }

// Enough files in one folder for the apply to list it rather than ask name by name: name0,
// name1, ... each holding "f" and its number, and with more, other files as they are.
constexpr int kListed = 20;
Snapshot Numbered(const std::string& name, Snapshot more = {}) {
  for (int i = 0; i < kListed; ++i) more[name + std::to_string(i)] = "f" + std::to_string(i);
  return more;
}
std::vector<std::string> NumberedArgs(std::vector<std::string> args, const std::string& name,
                                      const std::string& folder = "@/") {
  for (int i = 0; i < kListed; ++i) args.push_back(folder + name + std::to_string(i));
  return args;
}

// The text with each "@/" made the case's folder.
std::string AtRoot(std::string text, const std::string& root) {
  for (std::size_t at = text.find("@/"); at != std::string::npos; at = text.find("@/", at))
    text.replace(at, 2, root);
  return text;
}

// The same for a line of the undo's report, which names a file by the absolute folder its journal
// keeps, as the system writes it: on Windows with backslashes, and so quoted.
std::string UndoneAtRoot(const std::string& line, const std::string& root) {
#ifdef _WIN32
  const std::size_t at = line.find("@/");
  if (at == std::string::npos) return line;
  const std::size_t end = line.find(" -> ", at);
  std::string path = root + line.substr(at + 2, end - at - 2);
  std::replace(path.begin(), path.end(), '/', '\\');
  return line.substr(0, at) + "'" + path + "'" + line.substr(end);
#else
  return AtRoot(line, root);
#endif
}

CliPlace In(const std::string& folder) {
  CliPlace place;
  place.folder = folder;
  return place;
}

void Write(const TempFolder& root, const std::string& name, const std::string& content) {
  root.Create({{name, content}});
}

void Move(const TempFolder& root, const std::string& from, const std::string& to) {
  fs::rename(PathFromUtf8(root.At(from)), PathFromUtf8(root.At(to)));
}

#ifndef _WIN32
// Deletes name and saves another file as name, which gets the freed inode number where the file
// system gives it to the next file it makes, as ext4 does: files are made until one has it, or a
// hundred have not.
void SaveInFreedInode(const TempFolder& root, const std::string& name, const std::string& content) {
  struct stat info;
  ASSERT_EQ(lstat(root.At(name).c_str(), &info), 0);
  fs::remove(root.At(name));
  std::vector<std::string> made;
  for (int n = 0; n < 100; ++n) {
    made.push_back(".new-" + std::to_string(n));
    Write(root, made.back(), content);
    struct stat madeInfo;
    ASSERT_EQ(lstat(root.At(made.back()).c_str(), &madeInfo), 0);
    if (madeInfo.st_ino == info.st_ino) break;
  }
  Move(root, made.back(), name);
  made.pop_back();
  for (const std::string& other : made) fs::remove(root.At(other));
}
#endif

const JournalCase kCases[] = {
    // ---- The journal's folders: absolute, and "the folder before" never the working folder
    {"a row in the working folder after a row in a folder",
     {{"sub/", ""}, {"sub/a", "sub/a"}, {"c", "c"}, {"sub/d", "unrelated"}},
     "",
     {"--replace", "a", "x", "--replace", "c", "d", "--apply", "sub/a", "c"},
     {},
     {},
     {{"sub/", ""}, {"sub/x", "sub/a"}, {"d", "c"}, {"sub/d", "unrelated"}},
     "* c -> d",
     {},
     "",
     {{"sub/", ""}, {"sub/a", "sub/a"}, {"c", "c"}, {"sub/d", "unrelated"}},
     "* @/d -> c"},
    {"a journal of relative paths undone from another folder",
     {{"X/", ""}, {"X/a", "X/a"}, {"Y/", ""}, {"Y/b", "Y/b"}},
     "X",
     {"--replace", "a", "b", "--apply", "a"},
     {},
     {},
     {{"X/", ""}, {"X/b", "X/a"}, {"Y/", ""}, {"Y/b", "Y/b"}},
     "* a -> b",
     {},
     "Y",
     {{"X/", ""}, {"X/a", "X/a"}, {"Y/", ""}, {"Y/b", "Y/b"}},
     "* @/X/b -> a"},

#ifndef _WIN32
    // Windows renames no folder that a process works in.
    {"a folder renamed from within, named through ..",
     {{"photos/", ""}, {"photos/p", "p"}},
     "photos",
     {"--replace", "photos", "pics", "--apply", "../photos"},
     {},
     {},
     {{"pics/", ""}, {"pics/p", "p"}},
     "1 of 1 renamed, 0 failed (X)",
     {},
     "",
     {{"photos/", ""}, {"photos/p", "p"}},
     "* @/pics -> photos"},
#endif

    // ---- Folders with their files: the folder goes back first, then its files within it
    // A folder and a file within it, spelled two ways, while another folder takes its name.
    {"a file within a folder that is spelled another way",
     {{"d/", ""}, {"d/f", "d/f"}, {"c/", ""}, {"c/f", "c/f"}},
     "",
     {"--replace", "d", "e", "--replace", "c", "d", "--replace", "f", "g", "--apply", "d", "c",
      "@/d/f"},
     {},
     {},
     {{"e/", ""}, {"e/g", "d/f"}, {"d/", ""}, {"d/f", "c/f"}},
     "3 of 3 renamed, 0 failed (X)",
     {},
     "",
     {{"d/", ""}, {"d/f", "d/f"}, {"c/", ""}, {"c/f", "c/f"}},
     "3 of 3 renamed, 0 failed (X)"},
    {"a folder after its files, as find -depth lists them",
     {{"photo/", ""},
      {"photo/photo-1.jpg", "1"},
      {"photo/photo-2.jpg", "2"},
      {"photo/photo-3.jpg", "3"}},
     "",
     {"--replace", "photo", "pic", "--apply", "@/photo/photo-1.jpg", "@/photo/photo-2.jpg",
      "@/photo/photo-3.jpg", "@/photo"},
     {},
     {},
     {{"pic/", ""}, {"pic/pic-1.jpg", "1"}, {"pic/pic-2.jpg", "2"}, {"pic/pic-3.jpg", "3"}},
     "4 of 4 renamed, 0 failed (X)",
     {},
     "",
     {{"photo/", ""},
      {"photo/photo-1.jpg", "1"},
      {"photo/photo-2.jpg", "2"},
      {"photo/photo-3.jpg", "3"}},
     "4 of 4 renamed, 0 failed (X)"},

    {"files named from the working folder, which the apply lists",
     Numbered("f"),
     "",
     NumberedArgs({"--replace", "f", "g", "--apply"}, "f", ""),
     {},
     {},
     Numbered("g"),
     "20 of 20 renamed, 0 failed (X)",
     {},
     "",
     Numbered("f"),
     "20 of 20 renamed, 0 failed (X)"},

    // ---- The undo renames only the files the batch renamed
    {"another file at the new name",
     {{"a", "a"}},
     "",
     {"--replace", "a", "b", "--apply", "@/a"},
     {},
     {},
     {{"b", "a"}},
     "* @/a -> b",
     [](const TempFolder& root) {
       Move(root, "b", "c");
       Write(root, "b", "unrelated");
     },
     "",
     {{"b", "unrelated"}, {"c", "a"}},
     "X @/b -> a (b is not the file this batch renamed)",
     1},
    {"another file at a new name in a folder the apply lists",
     Numbered("f"),
     "",
     NumberedArgs({"--replace", "f", "g", "--apply"}, "f"),
     {},
     {},
     Numbered("g"),
     "20 of 20 renamed, 0 failed (X)",
     [](const TempFolder& root) {
       Move(root, "g0", "h");
       Write(root, "g0", "unrelated");
     },
     "",
     [] {
       Snapshot after = Numbered("f", {{"g0", "unrelated"}, {"h", "f0"}});
       after.erase("f0");
       return after;
     }(),
     "X @/g0 -> f0 (g0 is not the file this batch renamed)",
     1},

#ifndef _WIN32
    // ---- The file the batch renamed, however its file system numbers files
    // The user deletes old-report.txt and saves another file under that name, which gets its
    // inode number: the undo leaves it alone.
    {"an inode number that comes back",
     {{"report.txt", "report"}},
     "",
     {"--insert-front", "old-", "--apply", "@/report.txt"},
     {},
     {},
     {{"old-report.txt", "report"}},
     "* @/report.txt -> old-report.txt",
     [](const TempFolder& root) { SaveInFreedInode(root, "old-report.txt", "saved again"); },
     "",
     {{"old-report.txt", "saved again"}},
     "X @/old-report.txt -> report.txt (old-report.txt is not the file this batch renamed)",
     1},
    {"a folder listed with other inode numbers than lstat gives",
     Numbered("f"),
     "",
     NumberedArgs({"--replace", "f", "g", "--apply"}, "f"),
     {},
     {},
     Numbered("g"),
     "20 of 20 renamed, 0 failed (X)",
     {},
     "",
     Numbered("f"),
     "20 of 20 renamed, 0 failed (X)",
     0,
     {},
     {},
     Disk::FatThroughFuse},
    {"a folder listed with other inode numbers than lstat gives, on exFAT",
     Numbered("f"),
     "",
     NumberedArgs({"--replace", "f", "g", "--apply"}, "f"),
     {},
     {},
     Numbered("g"),
     "20 of 20 renamed, 0 failed (X)",
     {},
     "",
     Numbered("f"),
     "20 of 20 renamed, 0 failed (X)",
     0,
     {},
     {},
     Disk::ExfatThroughFuse},
#endif

    // ---- Nothing hidden: a file left under a temporary name is reported, and undone
    // The three names turn round (a -> c, b -> a, c -> b); as c's rename begins, another program
    // moves c away and saves a file as b, so that a's file, parked under a temporary name, finds
    // c still taken, and b's file cannot go back to give a's its old name.
    {"a file left under a temporary name",
     {{"a", "a"}, {"b", "b"}, {"c", "c"}},
     "",
     {},
     {{"a", "c"}, {"b", "a"}, {"c", "b"}},
     [](int row, const TempFolder& root) {
       if (row != 3) return;
       Move(root, "c", "c-aside");
       Write(root, "b", "unrelated");
     },
     {{".varnel-tmp-1", "a"}, {"a", "b"}, {"b", "unrelated"}, {"c-aside", "c"}},
     "X @/a -> c (left at .varnel-tmp-1: its old name was taken)",
     [](const TempFolder& root) { Move(root, "b", "b-other"); },
     "",
     {{"a", "a"}, {"b", "b"}, {"b-other", "unrelated"}, {"c-aside", "c"}},
     "2 of 2 renamed, 0 failed (X)"},

    // ---- A cycle that cannot close is taken back whole
    // a -> b -> c -> a: a's file is parked under a temporary name and c's takes a; as b's rename
    // begins, another program moves b away, so that a's file cannot take b. c's file goes back,
    // and a's finds its old name free again.
    {"a cycle whose member cannot move",
     {{"a", "a"}, {"b", "b"}, {"c", "c"}},
     "",
     {},
     {{"a", "b"}, {"b", "c"}, {"c", "a"}},
     [](int row, const TempFolder& root) {
       if (row == 2) Move(root, "b", "b-aside");
     },
     {{"a", "a"}, {"b-aside", "b"}, {"c", "c"}},
     "X @/c -> a (exists: the file of row 1 cannot give up this name)",
     {},
     "",
     {{"a", "a"}, {"b-aside", "b"}, {"c", "c"}},
     "",
     2},

    // ---- An undo killed halfway: the next takes each file on from where it was left
    // The swap's undo parks b's file (a's) under the temporary name and is killed.
    {"a swap whose undo was killed at its temporary name",
     {{"a", "a"}, {"b", "b"}},
     "",
     {"--replace", "a", "t", "--replace", "b", "a", "--replace", "t", "b", "--apply", "@/a", "@/b"},
     {},
     {},
     {{"a", "b"}, {"b", "a"}},
     "2 of 2 renamed, 0 failed (X)",
     {},
     "",
     {{"a", "a"}, {"b", "b"}},
     "* @/.varnel-tmp-1 -> a",
     0,
     {1},
     {{".varnel-tmp-1", "a"}, {"a", "b"}}},
    // The second undo, planned from where the first left the files, is killed too.
    {"a three-cycle whose undos were killed twice",
     {{"a", "a"}, {"b", "b"}, {"c", "c"}},
     "",
     {"--replace", "a", "t", "--replace", "c", "a", "--replace", "b", "c", "--replace", "t", "b",
      "--apply", "@/a", "@/b", "@/c"},
     {},
     {},
     {{"a", "c"}, {"b", "a"}, {"c", "b"}},
     "3 of 3 renamed, 0 failed (X)",
     {},
     "",
     {{"a", "a"}, {"b", "b"}, {"c", "c"}},
     "1 of 1 renamed, 0 failed (X)",
     0,
     {2, 1},
     {{".varnel-tmp-1", "a"}, {"b", "b"}, {"c", "c"}}},
    // f2 -> f1 and f3 -> f2 went back; f2 holds its own file again, and f1 is not tried.
    {"a chain whose undo was killed halfway",
     {{"f1", "1"}, {"f2", "2"}, {"f3", "3"}},
     "",
     {"--replace", "f3", "f4", "--replace", "f2", "f3", "--replace", "f1", "f2", "--apply", "@/f1",
      "@/f2", "@/f3"},
     {},
     {},
     {{"f2", "1"}, {"f3", "2"}, {"f4", "3"}},
     "3 of 3 renamed, 0 failed (X)",
     {},
     "",
     {{"f1", "1"}, {"f2", "2"}, {"f3", "3"}},
     "* @/f4 -> f3",
     0,
     {2},
     {{"f1", "1"}, {"f2", "2"}, {"f4", "3"}}},
};

class CliJournalTableTest : public ::testing::TestWithParam<JournalCase> {
 protected:
  void SetUp() override {
    SetEnvironment("XDG_STATE_HOME", state_.Path());
    if (GetParam().disk != Disk::Temporary) Mount(GetParam().disk);
  }

  void TearDown() override {
#ifndef _WIN32
    if (mounted_) Shell("fusermount3 -u " + root_.Path() + " || fusermount -u " + root_.Path());
    if (!loopDevice_.empty()) Shell("losetup -d " + loopDevice_);
#endif
  }

  // A disk image of the kind made and mounted on the case's folder through FUSE (exfat-fuse
  // wants a block device: a loop device over the image), or the case skipped.
  void Mount(Disk disk) {
#ifdef _WIN32
    (void)disk;
    GTEST_SKIP() << "FAT and exFAT through FUSE are for Linux";
#else
    const std::string image = images_.At("disk.img");
    std::ofstream(image).close();
    fs::resize_file(image, 32 << 20);
    if (disk == Disk::FatThroughFuse) {
      mounted_ =
          Shell("mkfs.vfat " + image) && Shell("fusefat -o rw+ " + image + " " + root_.Path());
    } else if (Shell("mkfs.exfat " + image) &&
               Shell("losetup -f --show " + image + " > " + images_.At("loop"))) {
      std::ifstream(images_.At("loop")) >> loopDevice_;
      mounted_ = Shell("mount.exfat-fuse " + loopDevice_ + " " + root_.Path());
    }
    if (!mounted_)
      GTEST_SKIP() << "cannot mount the disk through FUSE here (mkfs.vfat and fusefat, or "
                      "mkfs.exfat, losetup and exfat-fuse; /dev/fuse; root)";
#endif
  }

#ifndef _WIN32
  // A FUSE disk takes in a closed file's last writes when the kernel gets round to telling it,
  // after the close: until then its size and time, and so its stamp, are not yet the ones it
  // keeps. Waits until two looks 100 ms apart find every file as its content says, and alike.
  void AwaitWrites(const Snapshot& files) const {
    std::string last;
    for (int wait = 0; wait < 100; ++wait) {
      std::string now;
      bool written = true;
      for (const auto& [name, content] : files) {
        if (name.ends_with('/')) continue;
        struct stat info;
        written = written && lstat(root_.At(name).c_str(), &info) == 0 &&
                  static_cast<std::size_t>(info.st_size) == content.size();
        now += std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
      }
      if (written && now == last) return;
      last = now;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }

#endif

  // Runs command by the shell, its output dropped unless sent elsewhere; whether it succeeded.
  static bool Shell(const std::string& command) {
    return std::system(("(" + command + ") >/dev/null 2>&1").c_str()) == 0;
  }

  // Applies as the case says; returns the report.
  std::string Apply(const JournalCase& c) {
    if (!c.duringApply) {
      std::vector<std::string> args;
      for (const std::string& arg : c.apply) args.push_back(AtRoot(arg, root_.Path()));
      const CliResult result = RunCli(args, {}, In(root_.At(c.applyIn)));
      EXPECT_EQ(result.err, "");
      return result.out;
    }
    FileList list;
    for (const auto& [path, newName] : c.rows)
      list.SetCells(NewNameColumn, list.AddFile(root_.At(path)), newName);
    ApplySettings settings;
    settings.journal = true;
    settings.onCurrentRow = [&](int row) { c.duringApply(row, root_); };
    const ApplyOutcome outcome = ApplyNewNames(list, settings);
    std::ostringstream out, err;
    WriteApplyOutcome(list, ReasonsOf(outcome.failures, list), outcome.formerFolders,
                      ReportFormat::Human, out, err);
    return out.str();
  }

  TempFolder state_, images_, root_;
  bool mounted_ = false;
  std::string loopDevice_;
};

TEST_P(CliJournalTableTest, ApplyThenUndo) {
  const JournalCase& c = GetParam();
  root_.Create(c.before);
#ifndef _WIN32
  if (c.disk != Disk::Temporary) AwaitWrites(c.before);
#endif
  const std::string applied = Apply(c);
  EXPECT_EQ(root_.Read(), c.afterApply) << applied;
  EXPECT_NE(applied.find(AtRoot(c.applyLine, root_.Path()) + "\n"), std::string::npos) << applied;

  if (c.between) c.between(root_);
  for (const long renames : c.undosKilledAfter) {
    UndoBatch undo = UndoOf(NewestToUndo(DefaultJournalFolder()));
    ApplySettings settings = undo.Settings();
    settings.journal = true;
    settings.stopAfterRenames = renames;
    EXPECT_TRUE(ApplyNewNames(undo.list, settings).stopped);
  }
  if (!c.undosKilledAfter.empty()) {
    EXPECT_EQ(root_.Read(), c.afterKilledUndos);
  }
  const CliResult undone = RunCli({"--undo"}, {}, In(root_.At(c.undoIn)));
  EXPECT_EQ(undone.exitStatus, c.undoStatus) << undone.out << undone.err;
  EXPECT_EQ(root_.Read(), c.afterUndo) << undone.out << undone.err;
  if (c.undoLine.empty()) {
    EXPECT_NE(undone.err.find("has been undone"), std::string::npos) << undone.err;
  } else {
    EXPECT_NE(undone.out.find(UndoneAtRoot(c.undoLine, root_.Path()) + "\n"), std::string::npos)
        << undone.out;
  }
  // With every file back, the batch counts as undone: there is nothing left to undo.
  if (c.undoStatus == 0) {
    EXPECT_NE(RunCli({"--undo"}).err.find("has been undone"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CliJournalTableTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<JournalCase>& info) {
                           std::string name;
                           for (const char* c = info.param.title; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

#ifndef _WIN32
// The text of the file at path under folder, a descriptor.
std::string ReadAt(int folder, const std::string& path) {
  const int fd = openat(folder, path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "(no file)";
  std::string text(64, '\0');
  const ssize_t size = read(fd, text.data(), text.size());
  close(fd);
  text.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
  return text;
}

// A file whose absolute path is longer than the system takes, named by a relative path from a
// folder on the way to it: the apply could rename it, and its undo, which goes by absolute
// paths, never take it back. The apply refuses it before renaming anything, as it does when run
// from the file's own folder.
TEST(CliJournalDeepFolderTest, AFileNoUndoCouldReachIsNotRenamed) {
  TempFolder state, root;
  SetEnvironment("XDG_STATE_HOME", state.Path());
  const std::string level(250, 'd');
  std::string outer, inner;  // each shorter than the longest path, together longer
  for (int i = 0; i < 9; ++i) outer += level + "/";
  for (int i = 0; i < 8; ++i) inner += level + "/";
  fs::create_directories(root.At(outer));
  const int folder = open(root.At(outer).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  for (std::size_t end = inner.find('/'); end != std::string::npos; end = inner.find('/', end + 1))
    ASSERT_EQ(mkdirat(folder, inner.substr(0, end).c_str(), 0700), 0);
  const std::string file = inner + "report.txt";
  const int fd = openat(folder, file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "report", 6), 6);
  close(fd);

  const CliResult applied =
      RunCli({"--insert-front", "old-", "--apply", file}, {}, In(root.At(outer)));
  EXPECT_EQ(applied.exitStatus, 2) << applied.out;
  EXPECT_NE(applied.err.find("no undo could reach it"), std::string::npos) << applied.err;
  EXPECT_EQ(ReadAt(folder, file), "report");
  EXPECT_EQ(ReadAt(folder, inner + "old-report.txt"), "(no file)");
  const CliResult undone = RunCli({"--undo"});
  EXPECT_EQ(undone.err.find("name too long"), std::string::npos) << undone.err;
  EXPECT_EQ(ReadAt(folder, file), "report");

  // The folder's own removal goes by paths, which the system refuses this deep.
  unlinkat(folder, file.c_str(), 0);
  unlinkat(folder, (inner + "old-report.txt").c_str(), 0);
  for (std::size_t end = inner.size() - 1; end != std::string::npos && end > 0;
       end = inner.rfind('/', end - 1))
    unlinkat(folder, inner.substr(0, end).c_str(), AT_REMOVEDIR);
  close(folder);
}
#endif

}  // namespace
}  // namespace varnel::test
