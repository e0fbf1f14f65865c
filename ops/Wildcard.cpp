#include "Wildcard.h"

#include <algorithm>

namespace varnel {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool IsContinuation(unsigned char b) { return b >= 0x80 && b <= 0xBF; }

// How many bytes the UTF-8 character starting at text[i] takes; 1 for ASCII and for any byte
// that does not open a complete sequence, so that broken input is still matched byte by byte.
std::size_t Utf8ElementSize(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t size = 1;
  if (lead >= 0xC2 && lead <= 0xDF) size = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) size = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) size = 4;
  if (size > text.size() - i) return 1;
  for (std::size_t j = 1; j < size; ++j) {
    if (!IsContinuation(static_cast<unsigned char>(text[i + j]))) return 1;
  }
  return size;
}

// The pattern as the units that are placed one at a time. A literal byte may skip bytes of the
// name; under UTF-8 that would let a pattern character's bytes land in several name characters
// (Hangul syllables share lead bytes) and cut them apart, so a character is placed whole.
std::vector<std::string_view> SplitElements(std::string_view pattern, CodePage cp) {
  std::vector<std::string_view> elements;
  elements.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size();) {
    const std::size_t size = cp == CodePage::Utf8 ? Utf8ElementSize(pattern, i) : 1;
    elements.push_back(pattern.substr(i, size));
    i += size;
  }
  return elements;
}

// First position at or after from where element fits in name; -1 if none.
std::ptrdiff_t FindElementFrom(std::size_t from, std::string_view element, std::string_view name) {
  if (element.size() == 1) return FindFrom(from, element[0], name);
  if (from >= name.size()) return -1;
  const std::size_t found = name.find(element, from);
  return found == std::string_view::npos ? -1 : static_cast<std::ptrdiff_t>(found);
}

bool IsStar(std::string_view element) { return element == "*"; }

// The element a star runs up to, and how many "?" it passed over to reach it.
struct StarTarget {
  std::size_t index = kNone;
  std::size_t questionMarks = 0;
};

bool PassedOverAfterStar(std::string_view element, MatchVariant variant) {
  return IsStar(element) || (variant == MatchVariant::Replace && element == "?");
}

// Precomputed once per call so that a long run of wildcards costs nothing per attempt.
std::vector<StarTarget> FindStarTargets(const std::vector<std::string_view>& elements,
                                        MatchVariant variant) {
  std::vector<StarTarget> targets(elements.size());
  StarTarget next;
  for (std::size_t i = elements.size(); i-- > 0;) {
    targets[i] = next;
    if (PassedOverAfterStar(elements[i], variant)) {
      if (elements[i] == "?") ++next.questionMarks;
    } else {
      next = StarTarget{i, 0};
    }
  }
  return targets;
}

class Marker {
 public:
  Marker(std::string_view pattern, std::string_view name, MatchVariant variant, CodePage cp)
      : elements_(SplitElements(pattern, cp)),
        name_(name),
        targets_(FindStarTargets(elements_, variant)) {
    result_.marks.assign(name.size(), 0);
  }

  MatchMarks Run() {
    std::size_t firstMatchSize = 0;
    for (;;) {
      const int k = result_.count + 1;
      const std::size_t attemptStart = pos_;
      if (!RunAttempt(k)) {
        std::replace(result_.marks.begin(), result_.marks.end(), k, 0);
        break;
      }
      result_.count = k;
      // An attempt that ends where it began only gave the last byte a new number, and every
      // further one would do the same forever; the names built from the marks are already final.
      if (pos_ == attemptStart) break;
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
    while (i < elements_.size()) {
      if (!IsStar(elements_[i])) {
        const std::string_view element = elements_[i];
        const std::ptrdiff_t e = FindElementFrom(pos_, element, name_);
        if (e < 0) return false;
        const auto first = marks.begin() + e;
        std::fill(first, first + static_cast<std::ptrdiff_t>(element.size()), k);
        pos_ = static_cast<std::size_t>(e) + element.size();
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
      const std::string_view element = elements_[target.index];
      const std::ptrdiff_t e = FindElementFrom(pos_, element, name_);
      if (e < 0) return false;
      const std::size_t last = static_cast<std::size_t>(e) + element.size() - 1;
      // Back to just after the nearest byte that already belongs to a match; each byte is filled
      // at most once per call, which keeps the whole marking linear.
      for (std::size_t j = last + 1; j-- > 0 && marks[j] == 0;) marks[j] = k;
      pos_ = last + 1;
      i += 2 + target.questionMarks;
    }
    return true;
  }

  std::vector<std::string_view> elements_;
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

MatchMarks MarkMatches(std::string_view pattern, std::string_view name, MatchVariant variant,
                       CodePage cp) {
  if (pattern.empty() || name.empty()) {
    MatchMarks none;
    none.marks.assign(name.size(), 0);
    return none;
  }
  return Marker(pattern, name, variant, cp).Run();
}

}  // namespace varnel
