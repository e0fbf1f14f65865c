#include "Plan.h"

#include <string_view>
#include <unordered_map>

#include "NewNameCheck.h"

namespace varnel {
namespace {

using PathIndex = std::unordered_map<std::string_view, int>;

bool HoldsZeroByte(std::string_view text) { return text.find('\0') != std::string_view::npos; }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether two different names differ in the letter case of ASCII letters only.
bool DiffersInCaseOnly(std::string_view a, std::string_view b) {
  if (a.size() != b.size() || a == b) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

RowVerdict FirstVerdict(const PlanItem& item, std::string_view separators,
                        const ExistsProbe& exists) {
  if (item.oldName.empty() || HoldsZeroByte(item.oldPath) || HoldsZeroByte(item.newPath))
    return RowVerdict::NoFile;
  switch (CheckNewName(item.newName, separators)) {
    case NameRefusal::None:
      break;
    case NameRefusal::TooLong:
      return RowVerdict::NameTooLong;
    default:
      return RowVerdict::RefusedName;
  }
  if (!exists(item.oldPath)) return RowVerdict::NoFile;
  return item.oldPath == item.newPath ? RowVerdict::KeepsName : RowVerdict::Goes;
}

class Planner {
 public:
  Planner(std::vector<RenameRequest>&& requests, const ExistsProbe& exists, const PlanRules& rules)
      : exists_(exists), rules_(rules) {
    plan_.items.reserve(requests.size());
    for (RenameRequest& request : requests) {
      PlanItem item;
      item.row = request.row;
      item.oldPath = request.folder + request.oldName;
      item.newPath = request.folder + request.newName;
      item.folder = std::move(request.folder);
      item.oldName = std::move(request.oldName);
      item.newName = std::move(request.newName);
      item.verdict = FirstVerdict(item, rules.nameSeparators, exists);
      plan_.items.push_back(std::move(item));
    }
  }

  RenamePlan Run() && {
    ClaimSources();
    ClaimTargets();
    FindWhatEachWaitsFor();
    BlockBehindRefusals();
    Order();
    return std::move(plan_);
  }

 private:
  bool Moves(int i) const { return plan_.items[i].verdict == RowVerdict::Goes; }
  bool Stays(int i) const { return plan_.items[i].verdict == RowVerdict::KeepsName; }

  // The first row with an old path owns the file; a later row for the same path finds it gone.
  void ClaimSources() {
    sources_.reserve(plan_.items.size());
    for (int i = 0; i < Count(); ++i) {
      if (!Moves(i) && !Stays(i)) continue;
      if (!sources_.emplace(plan_.items[i].oldPath, i).second)
        plan_.items[i].verdict = RowVerdict::SameFileTwice;
    }
  }

  // A row that keeps its name holds its path whatever its place; the rest go first come.
  void ClaimTargets() {
    PathIndex targets;
    targets.reserve(plan_.items.size());
    for (int i = 0; i < Count(); ++i)
      if (Stays(i)) targets.emplace(plan_.items[i].newPath, i);
    for (int i = 0; i < Count(); ++i)
      if (Moves(i) && !targets.emplace(plan_.items[i].newPath, i).second)
        plan_.items[i].verdict = RowVerdict::DuplicateTarget;
  }

  // Targets are unique now, so each item waits for one item at most and has one waiting on it
  // at most: the items form chains and cycles.
  void FindWhatEachWaitsFor() {
    waitedOnBy_.assign(Count(), -1);
    for (int i = 0; i < Count(); ++i) {
      if (!Moves(i)) continue;
      PlanItem& item = plan_.items[i];
      const auto owner = sources_.find(item.newPath);
      if (owner != sources_.end()) {
        item.waitsFor = owner->second;
        waitedOnBy_[owner->second] = i;
      } else if (exists_(item.newPath)) {
        if (DiffersInCaseOnly(item.oldName, item.newName))
          GiveTempName(item);
        else
          item.verdict = RowVerdict::TargetTaken;
      }
    }
  }

  // A row whose file will not move keeps its path taken for the row waiting on it, and so on
  // down the chain.
  void BlockBehindRefusals() {
    for (int i = 0; i < Count(); ++i) {
      if (Moves(i)) continue;
      for (int w = waitedOnBy_[i]; w >= 0 && Moves(w); w = waitedOnBy_[w])
        plan_.items[w].verdict = RowVerdict::TargetTaken;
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
    for (int start = 0; start < Count(); ++start) {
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

  static std::size_t FindInWalk(const std::vector<int>& walk, int item) {
    std::size_t k = walk.size();
    while (walk[--k] != item) {
    }
    return k;
  }

  void AddMove(int i) {
    if (plan_.items[i].tempName.empty()) {
      plan_.steps.push_back({i, StepKind::Direct});
    } else {
      plan_.steps.push_back({i, StepKind::ToTemp});
      plan_.steps.push_back({i, StepKind::FromTemp});
    }
  }

  // A name of this apply that nothing in the folder has now; the renames still refuse to
  // replace, should one appear meanwhile.
  void GiveTempName(PlanItem& item) const {
    const std::string base = rules_.tempPrefix + std::to_string(item.row);
    item.tempName = base;
    for (int n = 1; exists_(item.folder + item.tempName); ++n)
      item.tempName = base + "-" + std::to_string(n);
  }

  int Count() const { return static_cast<int>(plan_.items.size()); }

  const ExistsProbe& exists_;
  const PlanRules& rules_;
  RenamePlan plan_;
  PathIndex sources_;
  std::vector<int> waitedOnBy_;
};

}  // namespace

RenamePlan PlanRenames(std::vector<RenameRequest> requests, const ExistsProbe& exists,
                       const PlanRules& rules) {
  return Planner(std::move(requests), exists, rules).Run();
}

}  // namespace varnel
