#include "Wildcard.h"

#include <algorithm>

namespace varnel {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// The byte a star runs up to, and how many "?" it passed over to reach it.
struct StarTarget {
  std::size_t index = kNone;
  std::size_t questionMarks = 0;
};

bool PassedOverAfterStar(char p, MatchVariant variant) {
  return p == '*' || (variant == MatchVariant::Replace && p == '?');
}

// Precomputed once per call so that a long run of wildcards costs nothing per attempt.
std::vector<StarTarget> FindStarTargets(std::string_view pattern, MatchVariant variant) {
  std::vector<StarTarget> targets(pattern.size());
  StarTarget next;
  for (std::size_t i = pattern.size(); i-- > 0;) {
    targets[i] = next;
    if (PassedOverAfterStar(pattern[i], variant)) {
      if (pattern[i] == '?') ++next.questionMarks;
    } else {
      next = StarTarget{i, 0};
    }
  }
  return targets;
}

class Marker {
 public:
  Marker(std::string_view pattern, std::string_view name, MatchVariant variant)
      : pattern_(pattern), name_(name), targets_(FindStarTargets(pattern, variant)) {
    result_.marks.assign(name.size(), 0);
  }

  MatchMarks Run() {
    std::size_t firstMatchSize = 0;
    for (;;) {
      const int k = result_.count + 1;
      const std::size_t attemptStart = pos_;
      const int lastCellBefore = result_.marks.back();
      if (!RunAttempt(k)) {
        std::replace(result_.marks.begin(), result_.marks.end(), k, 0);
        break;
      }
      // A later attempt that ends where it began only renumbered the last byte, and every
      // further attempt would do the same forever; it adds nothing, so it is taken back.
      if (k > 1 && pos_ == attemptStart) {
        result_.marks.back() = lastCellBefore;
        break;
      }
      result_.count = k;
      if (k == 1) {
        firstMatchSize = static_cast<std::size_t>(
            std::count(result_.marks.begin(), result_.marks.end(), 1));
      }
      if (name_.size() - pos_ < firstMatchSize) break;
    }
    return std::move(result_);
  }

 private:
  bool RunAttempt(int k) {
    std::vector<int>& marks = result_.marks;
    std::size_t i = 0;
    while (i < pattern_.size()) {
      if (pattern_[i] != '*') {
        const std::ptrdiff_t e = FindFrom(pos_, pattern_[i], name_);
        if (e < 0) return false;
        marks[static_cast<std::size_t>(e)] = k;
        pos_ = static_cast<std::size_t>(e) + 1;
        ++i;
        continue;
      }
      const StarTarget& target = targets_[i];
      if (target.index == kNone) {
        std::fill(marks.begin() + static_cast<std::ptrdiff_t>(pos_), marks.end(), k);
        pos_ = name_.size() - 1;
        ++i;
        continue;
      }
      const std::ptrdiff_t e = FindFrom(pos_, pattern_[target.index], name_);
      if (e < 0) return false;
      // Back to just after the nearest byte that already belongs to a match; each byte is filled
      // at most once per call, which keeps the whole marking linear.
      for (std::ptrdiff_t j = e; j >= 0 && marks[static_cast<std::size_t>(j)] == 0; --j) {
        marks[static_cast<std::size_t>(j)] = k;
      }
      pos_ = static_cast<std::size_t>(e) + 1;
      i += 2 + target.questionMarks;
    }
    return true;
  }

  std::string_view pattern_;
  std::string_view name_;
  std::vector<StarTarget> targets_;
  MatchMarks result_;
  std::size_t pos_ = 0;  // carries over between elements and between attempts
};

}  // namespace

std::ptrdiff_t FindFrom(std::size_t from, char c, std::string_view text) {
  if (from >= text.size()) return -1;
  if (c == '?') return static_cast<std::ptrdiff_t>(from);
  const std::size_t found = text.find(c, from);
  return found == std::string_view::npos ? -1 : static_cast<std::ptrdiff_t>(found);
}

MatchMarks MarkMatches(std::string_view pattern, std::string_view name, MatchVariant variant) {
  if (pattern.empty() || name.empty()) {
    MatchMarks none;
    none.marks.assign(name.size(), 0);
    return none;
  }
  return Marker(pattern, name, variant).Run();
}

}  // namespace varnel
