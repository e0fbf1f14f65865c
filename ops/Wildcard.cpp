#include "Wildcard.h"

#include <algorithm>

namespace varnel {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// How many bytes the UTF-8 character starting at text[i] takes; 1 for ASCII and for any byte
// that does not open a valid sequence (a stray continuation byte, a cut-off character, an
// overlong form or a surrogate), so that broken input is still matched byte by byte.
std::size_t Utf8ElementSize(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t j) { return static_cast<unsigned char>(text[j]); };
  const unsigned char lead = byte(i);
  std::size_t size = 1;
  unsigned char secondLow = 0x80, secondHigh = 0xBF;  // the second byte is the one that varies
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3;
    if (lead == 0xE0) secondLow = 0xA0;
    if (lead == 0xED) secondHigh = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4;
    if (lead == 0xF0) secondLow = 0x90;
    if (lead == 0xF4) secondHigh = 0x8F;
  }
  if (size == 1 || size > text.size() - i) return 1;
  if (byte(i + 1) < secondLow || byte(i + 1) > secondHigh) return 1;
  for (std::size_t j = 2; j < size; ++j) {
    if (byte(i + j) < 0x80 || byte(i + j) > 0xBF) return 1;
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

// Where an element was placed in the name: its first byte and how many bytes it covers.
struct Spot {
  std::size_t at = kNone;
  std::size_t size = 0;
  bool Found() const { return at != kNone; }
};

// The first place at or after from where element fits in name. Under UTF-8 "?" covers the whole
// character there, so that a match never cuts one apart; under code page 949 it is one byte.
Spot PlaceElement(std::size_t from, std::string_view element, std::string_view name,
                  CodePage cp) {
  if (from >= name.size()) return {};
  if (element == "?" && cp == CodePage::Utf8) return {from, Utf8ElementSize(name, from)};
  if (element.size() == 1) {
    const std::ptrdiff_t found = FindFrom(from, element[0], name);
    return found < 0 ? Spot{} : Spot{static_cast<std::size_t>(found), 1};
  }
  const std::size_t found = name.find(element, from);
  return found == std::string_view::npos ? Spot{} : Spot{found, element.size()};
}

bool IsStar(std::string_view element) { return element == "*"; }

using StarTarget = WildcardMatcher::StarTarget;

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

// One name's matches: the attempts run one after another, each from where the last ended.
class Marker {
 public:
  Marker(const std::vector<std::string_view>& elements, const std::vector<StarTarget>& targets,
         std::string_view name, CodePage cp, MatchMarks& result)
      : elements_(elements), targets_(targets), name_(name), cp_(cp), result_(result) {
    result_.count = 0;
    result_.marks.assign(name.size(), 0);
  }

  void Run() {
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
  }

 private:
  bool RunAttempt(int k) {
    std::vector<int>& marks = result_.marks;
    std::size_t i = 0;
    while (i < elements_.size()) {
      if (!IsStar(elements_[i])) {
        const Spot spot = PlaceElement(pos_, elements_[i], name_, cp_);
        if (!spot.Found()) return false;
        const auto first = marks.begin() + static_cast<std::ptrdiff_t>(spot.at);
        std::fill(first, first + static_cast<std::ptrdiff_t>(spot.size), k);
        pos_ = spot.at + spot.size;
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
      const Spot spot = PlaceElement(pos_, elements_[target.index], name_, cp_);
      if (!spot.Found()) return false;
      const std::size_t last = spot.at + spot.size - 1;
      // Back to just after the nearest byte that already belongs to a match; each byte is filled
      // at most once per call, which keeps the whole marking linear.
      for (std::size_t j = last + 1; j-- > 0 && marks[j] == 0;) marks[j] = k;
      pos_ = last + 1;
      i += 2 + target.questionMarks;
    }
    return true;
  }

  const std::vector<std::string_view>& elements_;
  const std::vector<StarTarget>& targets_;
  std::string_view name_;
  CodePage cp_;
  MatchMarks& result_;
  std::size_t pos_ = 0;  // carries over between elements and between attempts
};

}  // namespace

std::ptrdiff_t FindFrom(std::size_t from, char c, std::string_view text) {
  if (from >= text.size()) return -1;
  if (c == '?') return static_cast<std::ptrdiff_t>(from);
  const std::size_t found = text.find(c, from);
  return found == std::string_view::npos ? -1 : static_cast<std::ptrdiff_t>(found);
}

WildcardMatcher::WildcardMatcher(std::string_view pattern, MatchVariant variant, CodePage cp)
    : elements_(SplitElements(pattern, cp)),
      targets_(FindStarTargets(elements_, variant)),
      variant_(variant),
      cp_(cp) {}

const MatchMarks& WildcardMatcher::Mark(std::string_view name) {
  if (elements_.empty() || name.empty()) {
    marks_.count = 0;
    marks_.marks.assign(name.size(), 0);
  } else {
    Marker(elements_, targets_, name, cp_, marks_).Run();
  }
  return marks_;
}

MatchMarks MarkMatches(std::string_view pattern, std::string_view name, MatchVariant variant,
                       CodePage cp) {
  return WildcardMatcher(pattern, variant, cp).Mark(name);
}

}  // namespace varnel
