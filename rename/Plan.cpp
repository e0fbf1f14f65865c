// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/Plan.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <string_view>
#include <vector>

#include "rename/EnclosingPaths.h"
#include "rename/LargePages.h"
#include "rename/NewNameCheck.h"
#include "rename/PlatformRename.h"
#include "rename/TableSlots.h"

namespace varnel {
namespace {

// A path as the folder and the name it is made of, compared and hashed as the bytes of the
// whole, so that the plan needs no string of its paths.
struct SplitPath {
  std::string_view folder, name;
  bool operator==(const SplitPath& other) const {
    // Items of one folder view one string of it.
    if (folder.data() == other.folder.data() && folder.size() == other.folder.size())
      return name == other.name;
    if (folder.size() + name.size() != other.folder.size() + other.name.size()) return false;
    const SplitPath& longerFolder = folder.size() >= other.folder.size() ? *this : other;
    const SplitPath& shorterFolder = &longerFolder == this ? other : *this;
    const std::size_t cut = shorterFolder.folder.size();
    const std::size_t overhang = longerFolder.folder.size() - cut;
    return longerFolder.folder.substr(0, cut) == shorterFolder.folder &&
           longerFolder.folder.substr(cut) == shorterFolder.name.substr(0, overhang) &&
           longerFolder.name == shorterFolder.name.substr(overhang);
  }
};

// FNV-1a over the bytes of the whole path. The folder's share is kept for the next path: rows of
// one folder come in runs and view one string of it, so that mostly only the name is hashed.
class SplitPathHash {
 public:
  std::uint32_t operator()(const SplitPath& path) {
    if (path.folder.data() != folder_.data() || path.folder.size() != folder_.size()) {
      folder_ = path.folder;
      folderHash_ = Continue(kOffsetBasis, folder_);
    }
    std::uint64_t hash = Continue(folderHash_, path.name);
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdull;
    return static_cast<std::uint32_t>(hash ^ (hash >> 33));
  }

 private:
  static constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
  static std::uint64_t Continue(std::uint64_t hash, std::string_view bytes) {
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
  }

  std::string_view folder_;
  std::uint64_t folderHash_ = kOffsetBasis;
};

SplitPath OldPathOf(const PlanRequests& requests, const PlanItem& item) {
  return {requests.Folder(item), item.oldName};
}
SplitPath NewPathOf(const PlanRequests& requests, const PlanItem& item) {
  return {requests.Folder(item), item.newName};
}

// Items by one of their paths, in an open-addressing table sized once: 8 bytes a slot and no
// allocation per row, where a node-based map costs eight times that at a million rows.
class ItemsByPath {
 public:
  using PathOf = SplitPath (*)(const PlanRequests&, const PlanItem&);
  ItemsByPath(const PlanRequests& requests, PathOf pathOf) : requests_(requests), pathOf_(pathOf) {}

  // Sizes the table for every item there is; before the first Insert.
  void Reserve() { SizeLargeTable(slots_, SlotsFor(requests_.items.size())); }

  // The hash of path as the table keys it.
  std::uint32_t Hash(SplitPath path) { return hash_(path); }

  // Adds item, whose path has hash, unless an item with the same path is there already; returns
  // the item at the path.
  int Insert(int item, std::uint32_t hash) {
    const std::size_t i = Look(PathAt(item), hash);
    if (slots_[i].item < 0) slots_[i] = {hash, item};
    return slots_[i].item;
  }

  // The item at path, whose hash is hash, or -1.
  int Find(SplitPath path, std::uint32_t hash) const {
    return slots_.empty() ? -1 : slots_[Look(path, hash)].item;
  }

  // Asks the memory for the first slot of a path's hash while the rows before it are worked on:
  // the table is too large for the caches, and most of a look is the wait for its slot.
  void Prefetch(std::uint32_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[FirstSlot(hash, slots_.size())]);
  }

  // Lets the table's memory go once nothing asks it any more; it finds nothing after.
  void Clear() { slots_ = std::vector<Slot>(); }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    int item = -1;
  };

  // The slot of path, or the empty slot where it would go.
  std::size_t Look(SplitPath path, std::uint32_t hash) const {
    std::size_t i = FirstSlot(hash, slots_.size());
    while (slots_[i].item >= 0 && (slots_[i].hash != hash || !(PathAt(slots_[i].item) == path)))
      i = NextSlot(i, slots_.size());
    return i;
  }

  SplitPath PathAt(int item) const { return pathOf_(requests_, requests_.items[item]); }

  const PlanRequests& requests_;
  PathOf pathOf_;
  SplitPathHash hash_;
  std::vector<Slot> slots_;
};

bool HoldsZeroByte(std::string_view text) { return text.find('\0') != std::string_view::npos; }

RowVerdict FirstVerdict(std::string_view folder, const PlanItem& item, const PlanRules& rules,
                        const ExistsProbe& exists) {
  if (item.oldName.empty() || HoldsZeroByte(folder) || HoldsZeroByte(item.oldName) ||
      HoldsZeroByte(item.newName))
    return RowVerdict::NoFile;
  switch (CheckNewName(item.newName, rules.nameRules)) {
    case NameRefusal::None:
      break;
    case NameRefusal::TooLong:
      return RowVerdict::NameTooLong;
    case NameRefusal::WindowsName:
      // A name the file has already is not handed to Windows to change.
      if (item.oldName != item.newName) return RowVerdict::WindowsName;
      break;
    default:
      return RowVerdict::RefusedName;
  }
  // The system would not find the file by so long a path, and say "no such file".
  if (rules.longestPath != 0 &&
      folder.size() + std::max(item.oldName.size(), item.newName.size()) > rules.longestPath)
    return RowVerdict::NameTooLong;
  if (!exists(folder, item.oldName)) return RowVerdict::NoFile;
  return item.oldName == item.newName ? RowVerdict::KeepsName : RowVerdict::Goes;
}

class Planner {
 public:
  Planner(PlanRequests&& requests, const ExistsProbe& exists, const PlanRules& rules,
          const ProbeHint& ahead, StopToken stop, const DiskQuestions& questions)
      : exists_(exists), questions_(questions), rules_(rules), ahead_(ahead), stop_(stop) {
    static_cast<PlanRequests&>(plan_) = std::move(requests);
    JoinFolderSpellings();
    std::vector<int> refusalOf(questions_.folderRefusal ? plan_.folders.size() : 0, -1);
    for (int i = 0; i < Count() && !StopsAt(i); ++i) {
      if (ahead_ && i + kProbeAhead < Count()) Hint(OldPathOf(plan_, plan_.items[i + kProbeAhead]));
      PlanItem& item = plan_.items[i];
      item.verdict = FirstVerdict(plan_.Folder(item), item, rules, exists_);
      if (Moves(i) || Stays(i)) NoteFileNotListed(i);
      if (item.verdict != RowVerdict::Goes || refusalOf.empty()) continue;
      int& refusal = refusalOf[item.folder];
      if (refusal < 0) refusal = FolderRefusal(plan_.Folder(item));
      const int error = refusal == kGuardsEachFile
                            ? questions_.fileRefusal(plan_.Folder(item), item.oldName)
                            : refusal;
      if (error == 0) continue;
      item.verdict = RowVerdict::RenameFailed;
      item.error = static_cast<unsigned char>(error);
    }
  }

  // What refusalOf holds for a folder whose files may each refuse.
  static constexpr int kGuardsEachFile = -2;
  // The errno that every rename in folder would meet, 0, or kGuardsEachFile.
  int FolderRefusal(std::string_view folder) const {
    if (const int refusal = questions_.folderRefusal(folder)) return refusal;
    return questions_.guardsEachFile && questions_.fileRefusal && questions_.guardsEachFile(folder)
               ? kGuardsEachFile
               : 0;
  }

  // Two spellings of one folder are one folder: the rows of the later spellings view the first,
  // so that one file listed by both is found twice like one path listed twice. One question a
  // folder, and none when all rows share one.
  void JoinFolderSpellings() {
    if (!questions_.folderIdentity || plan_.folders.size() < 2) return;
    std::map<std::pair<std::uint64_t, std::uint64_t>, NameView> firstSpelling;
    std::unordered_map<std::string_view, NameView> spellingOf;
    for (NameView& folder : plan_.folders) {
      const auto [known, added] = spellingOf.try_emplace(folder, folder);
      if (added) {
        if (const auto identity = questions_.folderIdentity(folder))
          known->second = firstSpelling.try_emplace(*identity, folder).first->second;
      }
      folder = known->second;
    }
  }

  RenamePlan Run() && {
    for (const auto pass : {&Planner::ClaimSources, &Planner::ClaimFiles, &Planner::ClaimTargets,
                            &Planner::FindWhatEachWaitsFor, &Planner::AskForFreeTargets,
                            &Planner::BlockBehindRefusals, &Planner::Order})
      if (!StopsAt(0)) (this->*pass)();
    // A plan stopped within its ordering holds some steps only: none, so that none is carried out.
    if (plan_.stopped) plan_.steps.clear();
    std::ranges::sort(plan_.dependsOn);
    return std::move(plan_);
  }

 private:
  bool Moves(int i) const { return plan_.items[i].verdict == RowVerdict::Goes; }
  bool Stays(int i) const { return plan_.items[i].verdict == RowVerdict::KeepsName; }
  // Whether the row's file stays at its old path unless the row moves it: the rows that claimed
  // their old paths, a row refused its target among them.
  bool OwnsOldPath(int i) const {
    return Moves(i) || Stays(i) || plan_.items[i].verdict == RowVerdict::DuplicateTarget ||
           plan_.items[i].verdict == RowVerdict::TargetTaken;
  }

  // Fails item i for a reason that lies with item other.
  void FailFor(int i, RowVerdict verdict, int other) {
    plan_.items[i].verdict = verdict;
    plan_.dependsOn.emplace_back(i, other);
  }

  // The first row with an old path owns the file; a later row for the same path finds it gone.
  // The table goes before the targets' comes, so that a million rows never hold both.
  void ClaimSources() {
    ItemsByPath sources(plan_, OldPathOf);
    sources.Reserve();
    ForEachHashed(sources, OldPathOf, [&](int i, std::uint32_t hash) {
      if (!Moves(i) && !Stays(i)) return;
      if (const int first = sources.Insert(i, hash); first != i)
        FailFor(i, RowVerdict::SameFileTwice, first);
    });
    FindHolders(sources);
  }

  // The identity of a row's file found other than by its name in its folder's listing: the files
  // that another row may name by another name. Asked right after the file was found, so that the
  // probe answers from the look it just made.
  void NoteFileNotListed(int i) {
    if (!questions_.fileIdentity) return;
    const PlanItem& item = plan_.items[i];
    bool byListedName = false;
    const FileIdentity identity =
        questions_.fileIdentity(i, plan_.Folder(item), item.oldName, &byListedName);
    if (identity.Known() && !byListedName) notListed_.push_back({i, identity});
  }

  // Two rows of one folder whose names reach one file (letter case on a disk that ignores it, a
  // short name on Windows): the first in row order has it, as when one path is given twice. Only
  // the folders of files found other than by their listed names are asked about, every row of
  // them; a file found by its listed name is answered from the listing, without a system call.
  void ClaimFiles() {
    if (notListed_.empty()) return;
    std::unordered_set<std::string_view> asked;
    for (const auto& [i, identity] : notListed_) asked.insert(plan_.Folder(plan_.items[i]));
    std::vector<char> askedFolder(plan_.folders.size());
    for (std::size_t f = 0; f < plan_.folders.size(); ++f)
      askedFolder[f] = asked.contains(plan_.folders[f]);
    std::unordered_multimap<FileIdentity, int, IdentityHash> owners;
    auto noted = notListed_.begin();
    for (int i = 0; i < Count() && !StopsAt(i); ++i) {
      PlanItem& item = plan_.items[i];
      const bool wasNoted = noted != notListed_.end() && noted->first == i;
      FileIdentity identity = wasNoted ? (noted++)->second : FileIdentity();
      if (!askedFolder[item.folder] || !(Moves(i) || Stays(i))) continue;
      if (!wasNoted)
        identity = questions_.fileIdentity(i, plan_.Folder(item), item.oldName, nullptr);
      if (!identity.Known()) continue;
      const auto [first, end] = owners.equal_range(identity);
      for (auto owner = first; owner != end; ++owner) {
        const PlanItem& other = plan_.items[owner->second];
        if (plan_.Folder(other) == plan_.Folder(item) &&
            (!questions_.sameEntry ||
             questions_.sameEntry(plan_.Folder(item), other.oldName, item.oldName))) {
          FailFor(i, RowVerdict::SameFileTwice, owner->second);
          break;
        }
      }
      if (Moves(i) || Stays(i)) owners.emplace(identity, i);
    }
  }
  struct IdentityHash {
    std::size_t operator()(const FileIdentity& identity) const {
      return std::hash<std::uint64_t>()(identity.inode * 0x9e3779b97f4a7c15ull ^ identity.device);
    }
  };

  // A row within a folder that another row renames reaches its file only while that folder is
  // still at its old path. Each folder of the rows is looked up with every folder enclosing it
  // among the old paths: its depth is the number of rows that hold it, and a row held by
  // another is deeper than that row. Folders that no row holds, the usual case, cost a look
  // each and nothing after.
  void FindHolders(ItemsByPath& sources) {
    std::vector<int>& holders = plan_.holders;
    for (std::size_t f = 0; f < plan_.folders.size() && !StopsAt(static_cast<int>(f)); ++f) {
      std::uint32_t depth = 0;
      ForEachEnclosingPath(plan_.folders[f], [&](std::string_view path, std::size_t nameStart) {
        const SplitPath split{path.substr(0, nameStart), path.substr(nameStart)};
        const int holder = sources.Find(split, sources.Hash(split));
        if (holder >= 0) {
          ++depth;
          holders.push_back(holder);
        }
        return true;
      });
      if (depth == 0) continue;
      if (depthOf_.empty()) depthOf_.resize(plan_.folders.size());
      depthOf_[f] = depth;
    }
    std::sort(holders.begin(), holders.end());
    holders.erase(std::unique(holders.begin(), holders.end()), holders.end());
  }

  // A row that keeps its name holds its path whatever its place, and its file is there to stay;
  // the rest go first come.
  void ClaimTargets() {
    targets_.Reserve();
    for (int i = 0; i < Count() && !StopsAt(i); ++i)
      if (Stays(i)) targets_.Insert(i, targets_.Hash(NewPathOf(plan_, plan_.items[i])));
    ForEachHashed(targets_, NewPathOf, [&](int i, std::uint32_t hash) {
      if (!Moves(i)) return;
      if (const int first = targets_.Insert(i, hash); first != i)
        FailFor(i, Stays(first) ? RowVerdict::TargetTaken : RowVerdict::DuplicateTarget, first);
    });
  }

  // Targets are unique now, and so are the old paths of the rows that own their files, so that
  // each item waits for one item at most and has one waiting on it at most: the items form
  // chains and cycles. Each owner finds the row that wants its path among the targets, which
  // are asked no more after.
  void FindWhatEachWaitsFor() {
    ForEachHashed(targets_, OldPathOf, [&](int i, std::uint32_t hash) {
      if (!OwnsOldPath(i)) return;
      const int waiting = targets_.Find(OldPathOf(plan_, plan_.items[i]), hash);
      if (waiting >= 0 && Moves(waiting)) plan_.items[waiting].waitsFor = i;
    });
    targets_.Clear();
  }

  // Visits each item in order with the hash of its path by pathOf in table, hashed once, the
  // memory of its slot asked for kAhead items before; stops as StopsAt says.
  template <typename Visit>
  void ForEachHashed(ItemsByPath& table, ItemsByPath::PathOf pathOf, Visit visit) {
    std::uint32_t hashes[kAhead];
    const auto hashAhead = [&](int i) {
      hashes[i % kAhead] = table.Hash(pathOf(plan_, plan_.items[i]));
      table.Prefetch(hashes[i % kAhead]);
    };
    for (int i = 0; i < std::min(kAhead, Count()); ++i) hashAhead(i);
    for (int i = 0; i < Count() && !StopsAt(i); ++i) {
      const std::uint32_t hash = hashes[i % kAhead];
      if (i + kAhead < Count()) hashAhead(i + kAhead);
      visit(i, hash);
    }
  }

  // A target that no row of the batch frees must be free on disk, or differ from the old name
  // in letter case only.
  void AskForFreeTargets() {
    for (int i = 0; i < Count() && !StopsAt(i); ++i) {
      if (ahead_ && i + kProbeAhead < Count() && WaitsForNone(i + kProbeAhead))
        Hint(NewPathOf(plan_, plan_.items[i + kProbeAhead]));
      if (!WaitsForNone(i)) continue;
      PlanItem& item = plan_.items[i];
      if (!exists_(plan_.Folder(item), item.newName)) continue;
      if (DiffersInCaseOnly(item.oldName, item.newName) &&
          (!questions_.sameEntry ||
           questions_.sameEntry(plan_.Folder(item), item.oldName, item.newName)))
        GiveTempName(item);
      else
        item.verdict = RowVerdict::TargetTaken;
    }
  }
  bool WaitsForNone(int i) const { return Moves(i) && plan_.items[i].waitsFor < 0; }

  // A row whose file will not move keeps its path taken for the row waiting on it, and so on
  // down the chain.
  void BlockBehindRefusals() {
    std::vector<int> waitedOnBy(plan_.items.size(), -1);
    for (int i = 0; i < Count(); ++i)
      if (plan_.items[i].waitsFor >= 0) waitedOnBy[plan_.items[i].waitsFor] = i;
    for (int i = 0; i < Count() && !StopsAt(i); ++i) {
      if (Moves(i)) continue;
      for (int holder = i, w = waitedOnBy[i]; w >= 0 && Moves(w); holder = w, w = waitedOnBy[w])
        FailFor(w, RowVerdict::TargetTaken, holder);
    }
  }

  // Each item goes after the one it waits for: follow the waits from a row to the end of its
  // chain, then carry the chain out backwards. A walk that comes back to itself is a cycle,
  // opened by a temporary name for the member where it closed.
  void Order() {
    enum Visit : unsigned char { NotYet, OnWalk, Ordered };
    std::vector<Visit> visit(Count(), NotYet);
    std::vector<int> walk;
    plan_.steps.reserve(plan_.items.size() + 2);
    const std::vector<int> starts = DeepestFirst();
    for (int k = 0; k < Count() && !StopsAt(k); ++k) {
      const int start = starts.empty() ? k : starts[k];
      if (Stays(start)) plan_.steps.push_back({start, StepKind::Direct});
      if (!Moves(start) || visit[start] != NotYet) continue;
      walk.clear();
      int next = start;
      for (; next >= 0 && visit[next] == NotYet; next = plan_.items[next].waitsFor) {
        visit[next] = OnWalk;
        walk.push_back(next);
      }
      std::size_t end = walk.size();
      if (next >= 0 && visit[next] == OnWalk) {
        const std::size_t closing = FindInWalk(walk, next);
        GiveTempName(plan_.items[next]);
        plan_.steps.push_back({next, StepKind::ToTemp});
        for (std::size_t k = end; k-- > closing + 1;) AddMove(walk[k]);
        plan_.steps.push_back({next, StepKind::FromTemp});
        end = closing;
      }
      for (std::size_t k = end; k-- > 0;) AddMove(walk[k]);
      for (int item : walk) visit[item] = Ordered;
    }
  }

  // The items, the deepest folders' first and each depth in row order; empty when no row holds
  // another, for row order. An item waits only for an item of its own folder, so that a chain
  // or a cycle lies within one depth.
  std::vector<int> DeepestFirst() const {
    if (depthOf_.empty()) return {};
    const std::uint32_t deepest = *std::max_element(depthOf_.begin(), depthOf_.end());
    std::vector<int> startOf(deepest + 2, 0);
    for (const PlanItem& item : plan_.items) ++startOf[deepest - depthOf_[item.folder] + 1];
    for (std::size_t d = 1; d < startOf.size(); ++d) startOf[d] += startOf[d - 1];
    std::vector<int> order(plan_.items.size());
    for (int i = 0; i < Count(); ++i)
      order[startOf[deepest - depthOf_[plan_.items[i].folder]]++] = i;
    return order;
  }

  static std::size_t FindInWalk(const std::vector<int>& walk, int item) {
    std::size_t k = walk.size();
    while (walk[--k] != item) {
    }
    return k;
  }

  void AddMove(int i) {
    if (plan_.items[i].tempName == PlanItem::kNoTempName) {
      plan_.steps.push_back({i, StepKind::Direct});
    } else {
      plan_.steps.push_back({i, StepKind::ToTemp});
      plan_.steps.push_back({i, StepKind::FromTemp});
    }
  }

  // A name of this apply that nothing in the folder has now; the renames still refuse to
  // replace, should one appear meanwhile.
  void GiveTempName(PlanItem& item) {
    const std::string base = rules_.tempPrefix + std::to_string(item.row);
    std::string name = base;
    for (int n = 1; exists_(plan_.Folder(item), name); ++n) name = base + "-" + std::to_string(n);
    item.tempName = static_cast<std::uint32_t>(plan_.tempNames.size());
    plan_.tempNames.push_back(std::move(name));
  }

  int Count() const { return static_cast<int>(plan_.items.size()); }
  // Whether to stop before item i. The flag is read every kItemsBetweenStops items, and once
  // seen holds for every pass after.
  bool StopsAt(int i) {
    if (!plan_.stopped && i % kItemsBetweenStops == 0) plan_.stopped = stop_.Stopped();
    return plan_.stopped;
  }
  void Hint(SplitPath path) const { ahead_(path.folder, path.name); }

  // How many rows ahead a table's slot is asked for, and the probe told of a path: the probe's
  // look costs more, and the rows between take longer.
  static constexpr int kAhead = 8;
  static constexpr int kProbeAhead = 16;
  // Items between two reads of the stop flag: a millisecond or so, even with an lstat each.
  static constexpr int kItemsBetweenStops = 4096;

  const ExistsProbe& exists_;
  const DiskQuestions& questions_;
  const PlanRules& rules_;
  const ProbeHint& ahead_;
  const StopToken stop_;
  RenamePlan plan_;
  ItemsByPath targets_{plan_, NewPathOf};
  // The number of rows that hold each folder of plan_.folders; empty when none holds any.
  std::vector<std::uint32_t> depthOf_;
  // The items whose files were found other than by their listed names, in item order, with the
  // files' identities.
  std::vector<std::pair<int, FileIdentity>> notListed_;
};

}  // namespace

void PlanRequests::Add(int row, std::string_view folder, std::string_view oldName,
                       std::string_view newName) {
  const auto at = reinterpret_cast<std::uintptr_t>(folder.data());
  std::uint32_t& recent = recentFolders_[(at * 0x9e3779b97f4a7c15ull) >> 58];
  if (recent == 0 || folders[recent - 1].data() != folder.data() ||
      folders[recent - 1].size() != folder.size()) {
    folders.emplace_back(folder);
    recent = static_cast<std::uint32_t>(folders.size());
  }
  items.emplace_back(row, recent - 1, oldName, newName);
}

void PlanRequests::ResolveFolders() {
  for (NameView& folder : folders) {
    auto [spelling, added] = resolved_.try_emplace(std::string(folder));
    if (added) spelling->second = ResolvedFolderPath(spelling->first).value_or(spelling->first);
    folder = std::string_view(spelling->second);
  }
}

int RenamePlan::ItemDependedOn(int item) const {
  const auto found = std::ranges::lower_bound(dependsOn, std::pair(item, -1));
  return found != dependsOn.end() && found->first == item ? found->second : -1;
}

std::string_view PlanRequests::ResolvedFolder(std::string_view spelling) const {
  const auto resolved = resolved_.find(std::string(spelling));
  return resolved == resolved_.end() ? spelling : std::string_view(resolved->second);
}

RenamePlan PlanRenames(PlanRequests requests, const ExistsProbe& exists, const PlanRules& rules,
                       const ProbeHint& ahead, StopToken stop, const DiskQuestions& questions) {
  return Planner(std::move(requests), exists, rules, ahead, stop, questions).Run();
}

}  // namespace varnel
