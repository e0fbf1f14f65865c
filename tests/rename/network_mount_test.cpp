// SPDX-License-Identifier: GPL-3.0-or-later
// Applies and undoes on file systems reached through FUSE, as users reach a NAS or a server:
// sshfs (no RENAME_NOREPLACE, hard links, an inode number made up for each name), rclone (no
// RENAME_NOREPLACE, no hard links, no rename over a folder) and FAT (no RENAME_NOREPLACE, no hard
// links, letter case ignored, each spelling of a name numbered apart). Every file must be at its
// expected path with its content after the apply and after its undo, and no other name left.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "MountedFolder.h"
#include "TempFolder.h"
#include "filelist/FileList.h"
#include "rename/Apply.h"
#include "rename/JournalHistory.h"
#include "rename/NoReplaceFallback.h"
#include "rename/Undo.h"

namespace varnel {
namespace {

using test::MountedFolder;
using test::MountKind;

struct MountCase {
  std::string title;
  Snapshot before;
  std::vector<std::pair<std::string, std::string>> renames;  // old name, new name, in row order
  Snapshot after;
  bool movesFolders = false;
};

std::vector<MountCase> MountCases() {
  MountCase plain{"20 plain renames", {}, {}, {}};
  for (int n = 1; n <= 20; ++n) {
    const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
    plain.before["IMG_" + number + ".JPG"] = "content " + number;
    plain.renames.emplace_back("IMG_" + number + ".JPG", "photo_" + number + ".JPG");
    plain.after["photo_" + number + ".JPG"] = "content " + number;
  }
  return {
      plain,
      // Each waits for the next to leave its name
      {"a chain",
       {{"f1", "1"}, {"f2", "2"}, {"f3", "3"}},
       {{"f1", "f2"}, {"f2", "f3"}, {"f3", "f4"}},
       {{"f2", "1"}, {"f3", "2"}, {"f4", "3"}}},
      {"a 3-cycle",
       {{"f1", "1"}, {"f2", "2"}, {"f3", "3"}},
       {{"f1", "f3"}, {"f2", "f1"}, {"f3", "f2"}},
       {{"f3", "1"}, {"f1", "2"}, {"f2", "3"}}},
      // Folders
      {"a swap of two folders with files inside",
       {{"d1/", ""}, {"d1/x", "X"}, {"d2/", ""}, {"d2/y", "Y"}},
       {{"d1", "d2"}, {"d2", "d1"}},
       {{"d2/", ""}, {"d2/x", "X"}, {"d1/", ""}, {"d1/y", "Y"}},
       true},
      // Letter case
      {"a case-only rename",
       {{"Photo.JPG", "P"}},
       {{"Photo.JPG", "photo.JPG"}},
       {{"photo.JPG", "P"}}},
      {"a case-only rename of a folder",
       {{"Album/", ""}, {"Album/a", "A"}},
       {{"Album", "ALBUM"}},
       {{"ALBUM/", ""}, {"ALBUM/a", "A"}},
       true},
  };
}

std::string Failures(const ApplyOutcome& outcome) {
  std::string text;
  for (const RowFailure& failure : outcome.failures)
    text += "row " + std::to_string(failure.row) + " verdict " +
            std::to_string(static_cast<int>(failure.verdict)) + " errno " +
            std::to_string(failure.error) + " " + failure.name + "\n";
  return text;
}

// fusefat loses what a folder holds when it renames the folder, as mv shows there too: its rows
// of folders say nothing of the apply.
void RunTable(MountKind kind) {
  const MountedFolder mount(kind);
  if (mount.Path().empty()) GTEST_SKIP() << "cannot mount: " << mount.WhyNot();
  const TempFolder journals;
  for (const MountCase& c : MountCases()) {
    if (c.movesFolders && kind == MountKind::Fat) continue;
    SCOPED_TRACE(c.title);
    const TempFolder folder(mount.Path());
    folder.Create(c.before);
    FileList list;
    for (const auto& [from, to] : c.renames)
      list.SetCells(NewNameColumn, list.AddFile(folder.At(from)), to);
    ApplySettings settings;
    settings.journal = true;
    settings.journalFolder = journals.Path();
    const ApplyOutcome applied = ApplyNewNames(list, settings);
    EXPECT_TRUE(applied.failures.empty()) << Failures(applied);
    EXPECT_EQ(folder.Read(), c.after);

    UndoBatch undo = UndoOf(applied.journalPath);
    ApplySettings undoSettings = undo.Settings();
    undoSettings.journal = true;
    undoSettings.journalFolder = journals.Path();
    const ApplyOutcome undone = ApplyNewNames(undo.list, undoSettings);
    EXPECT_TRUE(undone.failures.empty()) << Failures(undone);
    EXPECT_EQ(folder.Read(), c.before);
  }
}

// On bindfs and sshfs each rename is the fallback's steps. A process killed between them, at the
// fourth rename, leaves its file under a name of its own, alone or beside its new name (a link on
// bindfs, the empty file to be renamed over on sshfs), or, before it moved files aside first, its
// new name as a second link beside the old one; the undo brings every file back. Only what sshfs
// left at the new name stays: without numbers nothing proves it is not another program's file.
struct KillCase {
  const char* title;
  MountKind kind;
  FallbackMoment moment;
  bool linkNewName;  // the kill left the fourth file's new name as a second link
  Snapshot leftOver;
};

const KillCase kKillCases[] = {
    // bindfs: hard links, and numbers that follow them
    {"bindfs: the file aside", MountKind::Bindfs, FallbackMoment::AfterMoveAside, false, {}},
    {"bindfs: the file aside and at its new name",
     MountKind::Bindfs,
     FallbackMoment::AfterLink,
     false,
     {}},
    {"bindfs: the new name a second link",
     MountKind::Bindfs,
     FallbackMoment::AfterMoveAside,
     true,
     {}},
    // sshfs: a number for each name
    {"sshfs: the file aside", MountKind::Sshfs, FallbackMoment::AfterMoveAside, false, {}},
    {"sshfs: the file aside, an empty file at its new name",
     MountKind::Sshfs,
     FallbackMoment::AfterPlaceholder,
     false,
     {{"new_f3", std::string(1, '\0')}}},
};

TEST(NetworkMountTest, KilledInsideARename) {
  const MountedFolder bindfs(MountKind::Bindfs), sshfs(MountKind::Sshfs);
  for (const KillCase& c : kKillCases) {
    SCOPED_TRACE(c.title);
    const MountedFolder& mount = c.kind == MountKind::Bindfs ? bindfs : sshfs;
    if (mount.Path().empty()) {
      std::printf("skipped, cannot mount: %s\n", mount.WhyNot().c_str());
      continue;
    }
    const TempFolder folder(mount.Path()), journals;
    Snapshot before;
    FileList list;
    for (int n = 0; n < 8; ++n) {
      const std::string name = "f" + std::to_string(n);
      before[name] = "content " + std::to_string(n);
      folder.Create({{name, before[name]}});
      list.SetCells(NewNameColumn, list.AddFile(folder.At(name)), "new_" + name);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int renames = 0;
      FallbackSeam().racer = [&](FallbackMoment moment) {
        if (moment != c.moment || ++renames < 4) return;
        if (c.linkNewName) {
          // As the link-first fallback left it: the old name back, the new one a second link.
          std::string aside;
          for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            if (entry.path().filename().string().starts_with(kAsidePrefix))
              aside = entry.path().string();
          if (link(aside.c_str(), folder.At("new_f3").c_str()) != 0 ||
              rename(aside.c_str(), folder.At("f3").c_str()) != 0)
            _exit(2);
        }
        _exit(0);
      };
      ApplySettings settings;
      settings.journal = true;
      settings.journalFolder = journals.Path();
      ApplyNewNames(list, settings);
      _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    UndoBatch undo = UndoOf(NewestToUndo(journals.Path()));
    ApplySettings undoSettings = undo.Settings();
    undoSettings.journal = true;
    undoSettings.journalFolder = journals.Path();
    const ApplyOutcome undone = ApplyNewNames(undo.list, undoSettings);
    EXPECT_TRUE(undone.failures.empty()) << Failures(undone);
    Snapshot expected = before;
    expected.insert(c.leftOver.begin(), c.leftOver.end());
    EXPECT_EQ(folder.Read(), expected);
  }
}

TEST(NetworkMountTest, Sshfs) { RunTable(MountKind::Sshfs); }
TEST(NetworkMountTest, Rclone) { RunTable(MountKind::Rclone); }
TEST(NetworkMountTest, FatThroughFuse) { RunTable(MountKind::Fat); }

}  // namespace
}  // namespace varnel
