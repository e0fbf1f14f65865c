// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Planning an apply before anything on disk changes: which rows go, in which order, through
// which temporary names, and why the others cannot. The planner makes no system call of its
// own; the disk is asked only through the probe it is given, so a check before the apply and
// the apply itself reach the same verdicts.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rename/FileIdentity.h"
#include "rename/NewNameCheck.h"

namespace varnel {

// What becomes of one row: planned to go, or the reason it cannot. The last four are only ever
// reached while the plan is carried out.
enum class RowVerdict : unsigned char {
  Goes,             // renamed, possibly after the rows it waits for
  KeepsName,        // the new path is the old path: nothing to move, only to find
  NoFile,           // nothing at the old path: a name typed into an empty row, a zero byte,
                    // a file moved or deleted since it was added
  RefusedName,      // the new name holds a separator, or is "." or ".."
  WindowsName,      // Windows would refuse the new name or store another (WindowsNameRules.h)
  NameTooLong,      // the new name is longer than a name may be (kMaxNameLength), or the old
                    // or the new path longer than the system takes a path (PlanRules)
  SameFileTwice,    // an earlier row renames the same old path, or the same file by another name
  DuplicateTarget,  // an earlier row wants the same new path
  TargetTaken,      // something is at the new path that no row of the batch moves away: a file
                    // outside the batch, or the file of a row that keeps its name or cannot move
  Blocked,          // the row it waited for failed, so its new path stayed taken
  RenameFailed,     // the system refused the rename (its errno is kept with it)
  NotTheFile,       // an undo found another file at the name than the one its batch renamed
  LeftAtTemp,       // its file could not go back from its temporary name (errno kept)
};

// A view of a name or a folder in 12 bytes where std::string_view takes 16: an item holds two,
// and a plan of a million rows streams through its items many times. Longer text than 4 GiB is
// cut, which no name or folder comes near.
#pragma pack(push, 4)
class NameView {
 public:
  // Converts both ways without a word, so that it passes wherever a std::string_view does.
  NameView() = default;
  NameView(std::string_view text)
      : data_(text.data()), size_(static_cast<std::uint32_t>(text.size())) {}
  operator std::string_view() const { return {data_, size_}; }

  const char* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  friend bool operator==(NameView a, NameView b) {
    return std::string_view(a) == std::string_view(b);
  }
  friend bool operator==(NameView a, std::string_view b) { return std::string_view(a) == b; }

 private:
  const char* data_ = nullptr;
  std::uint32_t size_ = 0;
};

// One in-use row: what it asks for, then what the planner makes of it. The names are views into
// whoever read the row (the list, or a RowSnapshot), which must outlive the plan and not change
// under it: at a million rows, copies of them would cost more than the rest of the plan. The
// folder and the temporary name are numbers into the plan's, which many items share or few
// have, so that an item takes 44 bytes.
struct PlanItem {
  static constexpr std::uint32_t kNoTempName = 0xffffffff;

  PlanItem() = default;
  PlanItem(int row, std::uint32_t folder, std::string_view oldName, std::string_view newName)
      : row(row), folder(folder), oldName(oldName), newName(newName) {}

  int row = 0;
  std::uint32_t folder = 0;  // in PlanRequests::folders
  NameView oldName;          // the file's name in its folder now
  NameView newName;
  // In RenamePlan::tempNames, when the file passes through a temporary name in its folder.
  std::uint32_t tempName = kNoTempName;
  int waitsFor = -1;  // the item whose old path is this item's new path; it moves first
  RowVerdict verdict = RowVerdict::Goes;
  unsigned char error = 0;  // the errno of a RenameFailed verdict the planner foresaw
};
#pragma pack(pop)
static_assert(sizeof(PlanItem) <= 44, "a million items are a plan's largest part");

// The in-use rows a plan is asked for, in row order; the rows of a folder share a view of it.
struct PlanRequests {
  // Room for rows rows.
  void Reserve(std::size_t rows) { items.reserve(rows); }
  // Adds a row. The rows of a folder come in runs or among a few other folders, each viewing
  // one string of it, so that the folder is numbered by where that string is: a folder viewed
  // through two strings gets two numbers, which only costs the memory of one more view.
  void Add(int row, std::string_view folder, std::string_view oldName, std::string_view newName);

  // The folder of an item, ending with its separator.
  std::string_view Folder(const PlanItem& item) const { return folders[item.folder]; }
  // The old and the new path of an item.
  std::string OldPath(const PlanItem& item) const {
    return std::string(Folder(item)).append(item.oldName);
  }
  std::string NewPath(const PlanItem& item) const {
    return std::string(Folder(item)).append(item.newName);
  }

  // Makes each folder the path the system resolves it to, absolute, with links and ".." followed,
  // once a spelling: a folder then has one text however rows spell it, which still names it
  // while other rows rename the folders along their spellings. A folder that cannot be resolved
  // (gone, or its path too long) keeps its spelling.
  void ResolveFolders();
  // What a row's spelling of a folder was resolved to; the spelling where it was not.
  std::string_view ResolvedFolder(std::string_view spelling) const;

  std::vector<NameView> folders;
  std::vector<PlanItem> items;

 private:
  // The folders numbered lately, by where their strings are: 0 for none, else one more than
  // the number.
  std::array<std::uint32_t, 64> recentFolders_{};
  // By spelling; the folders view the resolved paths, which stay where they are when the map
  // moves.
  std::unordered_map<std::string, std::string> resolved_;
};

// One rename of the plan: Direct goes old to new; ToTemp old to temporary; FromTemp temporary
// to new.
enum class StepKind : unsigned char { Direct, ToTemp, FromTemp };

struct PlanStep {
  int item;
  StepKind kind;
};

struct RenamePlan : PlanRequests {
  // The temporary name of an item, or an empty one.
  std::string_view TempName(const PlanItem& item) const {
    return item.tempName == PlanItem::kNoTempName ? std::string_view() : tempNames[item.tempName];
  }

  // The item whose row a failing item's verdict names (the earlier row of SameFileTwice or
  // DuplicateTarget, the row whose file holds the new path of TargetTaken), or -1: a table of the
  // few items that have one, not a field of every item.
  int ItemDependedOn(int item) const;

  bool stopped = false;  // asked to stop midway: nothing else in it holds
  // In the order to carry out; KeepsName items get a Direct step.
  std::vector<PlanStep> steps;
  std::vector<std::string> tempNames;  // the items' temporary names
  // The items whose old path is a folder that holds other items, in item order: where they end
  // up, the rows within them are.
  std::vector<int> holders;
  // Pairs of an item and the item its verdict names, sorted.
  std::vector<std::pair<int, int>> dependsOn;
};

// Whether anything exists at folder + name.
using ExistsProbe = std::function<bool(std::string_view folder, std::string_view name)>;
// The questions about the disk that the planner asks besides whether a path exists, each of a
// few paths or once a folder. Any may be left empty: the planner then assumes what it did before
// it could ask.
struct DiskQuestions {
  // Whether folder + oldName and folder + newName, two names that differ (in letter case, say),
  // are one and the same entry: a disk that ignores case reaches the file by either. Empty: yes.
  std::function<bool(std::string_view folder, std::string_view oldName, std::string_view newName)>
      sameEntry;
  // Which folder a folder's path reaches (device and inode), so that two spellings of one folder
  // ("photos/", "/home/u/photos/", through a link) are known as one; nothing when it cannot
  // tell. Empty: each spelling is a folder of its own.
  std::function<std::optional<std::pair<std::uint64_t, std::uint64_t>>(std::string_view folder)>
      folderIdentity;
  // The errno that a rename in folder would meet whatever the names (EACCES, EROFS), or 0.
  // Empty: 0.
  std::function<int(std::string_view folder)> folderRefusal;
  // The identity of item's file at folder + name, asked right after the planner found it there
  // (unknown where it is not known without another system call), and in byListedName whether
  // the listing of its folder had it under exactly that name: no other row of the folder names
  // such a file unless a row whose file was not so found names it too. Empty: two names are two
  // files.
  std::function<FileIdentity(int item, std::string_view folder, std::string_view name,
                             bool* byListedName)>
      fileIdentity;
  // Whether each row of folder is to be asked fileRefusal, once a folder. Empty: none is.
  std::function<bool(std::string_view folder)> guardsEachFile;
  // The errno that a rename of folder + name would meet for that file alone (EPERM for a file of
  // another user in a sticky folder), or 0.
  std::function<int(std::string_view folder, std::string_view name)> fileRefusal;
};

// Told of folder + name some rows before the probe is asked about it, so that a probe whose
// answers wait for memory can ask for it meanwhile.
using ProbeHint = std::function<void(std::string_view folder, std::string_view name)>;

// Asks whether a plan under way is still wanted: a check of a list that has changed since would
// be dropped unread, and at a million rows it holds the memory of a second list for a second.
// An apply never stops (it passes none).
class StopToken {
 public:
  StopToken() = default;
  explicit StopToken(const std::atomic<bool>& flag) : flag_(&flag) {}
  // Whether the one who asked for the plan no longer wants it.
  bool Stopped() const { return flag_ && flag_->load(std::memory_order_relaxed); }

 private:
  const std::atomic<bool>* flag_ = nullptr;
};

struct PlanRules {
  NewNameRules nameRules;       // the new names refused outright
  std::string tempPrefix;       // temporary names are tempPrefix + a row number (+ "-n")
  std::size_t longestPath = 0;  // in bytes, that the system takes; 0: no limit
};

// Plans the requests' items, given in row order with row, folder and names set; sets the rest.
// A row whose old path holds nothing has no file to move (NoFile), and its old path is free for
// the others. Rows go in row order, except that the rows within a folder that another row
// renames (or keeps) go before that row, deepest first, while their paths still reach them; and
// that a row waits for the row that moves away from its new path; a cycle is broken by moving
// one member to a temporary name first and to its new path after the others. Of two rows with one
// old path or one new path, the first in row order goes; two spellings of one folder count as one,
// and so do two names of one file in one folder (by its identity, then the one entry it is).
// A change of letter case only, onto a path that seems taken, goes through a temporary name when
// the path is the file's own (a disk that ignores case), and is refused when it is another file. A
// row in a folder that refuses every rename fails with the folder's errno (RenameFailed). Linear:
// hash maps, one probe per old path, at most one per target and per temporary name, and a look for
// each folder that encloses a folder of the rows. Told to stop, it returns early, between its
// passes or within one, marked stopped.
RenamePlan PlanRenames(PlanRequests requests, const ExistsProbe& exists, const PlanRules& rules,
                       const ProbeHint& ahead = {}, StopToken stop = {},
                       const DiskQuestions& questions = {});

}  // namespace varnel
