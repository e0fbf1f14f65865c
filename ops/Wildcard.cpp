// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/Wildcard.h"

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
  if (lead < 0x80) return 1;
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
  std::size_t End() const { return at + size; }
};

// How many bytes the character at text[i] takes: a whole UTF-8 character, or one byte of 949.
std::size_t CharacterSize(std::string_view text, std::size_t i, CodePage cp) {
  return cp == CodePage::Utf8 ? Utf8ElementSize(text, i) : 1;
}

// Where the name's last character begins: a star without a target leaves the search there.
std::size_t LastCharacter(std::string_view name, CodePage cp) {
  if (cp == CodePage::Utf8) {
    for (std::size_t size = std::min<std::size_t>(4, name.size()); size > 1; --size) {
      if (Utf8ElementSize(name, name.size() - size) == size) return name.size() - size;
    }
  }
  return name.size() - 1;
}

// The first place at or after from where element fits in name. Under UTF-8 "?" covers the whole
// character there, so that a match never cuts one apart; under code page 949 it is one byte.
Spot FindElement(std::size_t from, std::string_view element, std::string_view name, CodePage cp) {
  if (from >= name.size()) return {};
  if (element == "?") return {from, CharacterSize(name, from, cp)};
  if (element.size() == 1) {
    const std::ptrdiff_t found = FindFrom(from, element[0], name);
    return found < 0 ? Spot{} : Spot{static_cast<std::size_t>(found), 1};
  }
  const std::size_t found = name.find(element, from);
  return found == std::string_view::npos ? Spot{} : Spot{found, element.size()};
}

// The element placed exactly at, never after, the search position: a match is one stretch of
// the name, so nothing inside it may be skipped.
Spot ElementAt(std::size_t at, std::string_view element, std::string_view name, CodePage cp) {
  if (at >= name.size()) return {};
  if (element == "?") return {at, CharacterSize(name, at, cp)};
  const bool fits =
      element.size() == 1 ? name[at] == element[0] : name.compare(at, element.size(), element) == 0;
  return fits ? Spot{at, element.size()} : Spot{};
}

bool IsStar(std::string_view element) { return element == "*"; }

using StarTarget = WildcardMatcher::StarTarget;
using StarMemo = WildcardMatcher::StarMemo;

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
    if (!PassedOverAfterStar(elements[i], variant)) next = StarTarget{i};
  }
  return targets;
}

// How many characters a stretch of the name holds: bytes under 949, whole characters under
// UTF-8, so that a match of one Hangul syllable weighs as much as one of a letter.
class CharacterCount {
 public:
  CharacterCount(std::string_view name, CodePage cp, std::vector<std::size_t>& charactersFrom)
      : name_(name), cp_(cp), charactersFrom_(charactersFrom) {}

  std::size_t Of(std::size_t from, std::size_t to) const {
    const std::string_view stretch = name_.substr(from, to - from);
    const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    if (cp_ == CodePage::Cp949 || std::all_of(stretch.begin(), stretch.end(), ascii)) {
      return stretch.size();
    }
    std::size_t count = 0;
    for (std::size_t i = 0; i < stretch.size(); i += Utf8ElementSize(stretch, i)) ++count;
    return count;
  }

  // Whether the name holds at least count characters from the byte at from on. Asked after each
  // match: the bytes settle most answers, the rest are counted, and a name that needs counting
  // often is counted once from its end, so that a name of many matches stays linear.
  bool AtLeast(std::size_t from, std::size_t count) {
    const std::size_t bytes = name_.size() - std::min(from, name_.size());
    if (bytes < count) return false;
    if (cp_ == CodePage::Cp949 || bytes / 4 >= count) return true;
    if (counted_) return charactersFrom_[from] >= count;
    std::size_t seen = 0;
    for (std::size_t i = from; i < name_.size() && seen < count; ++seen) {
      i += Utf8ElementSize(name_, i);
    }
    stepped_ += seen;
    if (stepped_ > name_.size()) CountFromEachByte();
    return seen >= count;
  }

 private:
  void CountFromEachByte() {
    counted_ = true;
    charactersFrom_.assign(name_.size() + 1, 0);
    for (std::size_t i = name_.size(); i-- > 0;) {
      charactersFrom_[i] = 1 + charactersFrom_[i + Utf8ElementSize(name_, i)];
    }
  }

  std::string_view name_;
  CodePage cp_;
  std::vector<std::size_t>& charactersFrom_;  // by byte: the characters from there to the end
  bool counted_ = false;
  std::size_t stepped_ = 0;  // characters counted one at a time so far
};

// One name's matches. An attempt places the pattern's first element where it first fits, and
// every later element right after the one before (a star runs up to its target); an attempt
// that fails begins again one character past where its first element stood.
class Marker {
 public:
  Marker(const std::vector<std::string_view>& elements, const std::vector<StarTarget>& targets,
         std::string_view name, CodePage cp, MatchMarks& result, std::vector<StarMemo>& starMemos,
         std::vector<std::size_t>& charactersFrom)
      : elements_(elements),
        targets_(targets),
        name_(name),
        cp_(cp),
        result_(result),
        starMemos_(starMemos),
        characters_(name, cp, charactersFrom) {
    result_.count = 0;
    result_.marks.assign(name.size(), 0);
    starMemos_.assign(elements.size(), StarMemo{});
  }

  void Run() {
    std::size_t firstMatchSize = 0;
    for (;;) {
      if (!RunAttempts()) break;
      const int k = ++result_.count;
      std::fill(result_.marks.begin() + static_cast<std::ptrdiff_t>(match_.from),
                result_.marks.begin() + static_cast<std::ptrdiff_t>(match_.to), k);
      matchedUpTo_ = match_.to;
      if (k == 1) firstMatchSize = characters_.Of(match_.from, match_.to);
      // A match that ends with a star without a target leaves the search on its own last
      // character, where every further attempt would only give that character a new number.
      if (pos_ < matchedUpTo_) break;
      if (!characters_.AtLeast(pos_, firstMatchSize)) break;
    }
  }

 private:
  // What became of one attempt, and where its first element stood (kNone: no next attempt may
  // begin past it).
  struct Outcome {
    bool matched = false;
    std::size_t firstAt = kNone;
  };

  // Attempts from the search position on until one matches; false when none can.
  bool RunAttempts() {
    for (;;) {
      const Outcome outcome = RunAttempt();
      if (outcome.matched) return true;
      if (outcome.firstAt == kNone) return false;
      pos_ = outcome.firstAt + CharacterSize(name_, outcome.firstAt, cp_);
      if (pos_ >= name_.size()) return false;
    }
  }

  // One attempt: what it matched goes into match_. Nothing is marked before it succeeds, so a
  // failed one costs nothing to take back.
  Outcome RunAttempt() {
    Outcome outcome;
    ++attempts_;
    match_ = Stretch{};
    bool first = true;
    std::size_t i = 0;
    while (i < elements_.size()) {
      if (!IsStar(elements_[i])) {
        const Spot spot = first ? FindElement(pos_, elements_[i], name_, cp_)
                                : ElementAt(pos_, elements_[i], name_, cp_);
        if (!spot.Found()) return Fail(outcome);
        if (first) outcome.firstAt = match_.from = spot.at;
        match_.to = std::max(match_.to, spot.End());
        pos_ = spot.End();
        first = false;
        ++i;
        continue;
      }
      const StarTarget& target = targets_[i];
      if (target.index == kNone) {
        // The rest of the name; what follows starts from its last character (never before this
        // match), whatever came before, so once it failed it fails again.
        if (first) match_.from = pos_;
        const std::size_t last = std::max(LastCharacter(name_, cp_), match_.from);
        if (!first && !PassStar(i, last)) return Fail(outcome);
        match_.to = name_.size();
        pos_ = last;
        first = false;
        ++i;
        continue;
      }
      const Spot spot = FindStarTarget(i, target);
      if (!spot.Found()) return Fail(outcome);
      if (first) {
        // A star that opens the pattern reaches back to the end of the previous match.
        outcome.firstAt = spot.at;
        match_.from = matchedUpTo_;
      } else if (!PassStar(i, spot.at)) {
        return Fail(outcome);
      }
      match_.to = std::max(match_.to, spot.End());
      pos_ = spot.End();
      first = false;
      i = target.index + 1;
    }
    outcome.matched = true;
    return outcome;
  }

  // False when the rest of the attempt already failed from this star's target at this place:
  // it depends on nothing else, so it would fail again.
  bool PassStar(std::size_t star, std::size_t at) {
    StarMemo& memo = starMemos_[star];
    if (memo.failedAt == at) return false;
    memo.passedAt = at;
    memo.passedInAttempt = attempts_;
    return true;
  }

  Outcome Fail(Outcome outcome) {
    for (StarMemo& memo : starMemos_) {
      if (memo.passedInAttempt == attempts_) memo.failedAt = memo.passedAt;
    }
    return outcome;
  }

  // The next place of a star's target. The stars of the later attempts search from further on,
  // so a search that ended past the new start already knows the answer.
  Spot FindStarTarget(std::size_t star, const StarTarget& target) {
    const std::string_view element = elements_[target.index];
    StarMemo& memo = starMemos_[star];
    if (element != "?" && memo.searchedFrom != kNone && memo.searchedFrom <= pos_ &&
        (memo.foundAt == kNone || pos_ <= memo.foundAt)) {
      return {memo.foundAt, memo.foundSize};
    }
    const Spot found = FindElement(pos_, element, name_, cp_);
    memo.searchedFrom = pos_;
    memo.foundAt = found.at;
    memo.foundSize = found.size;
    return found;
  }

  struct Stretch {
    std::size_t from = 0;
    std::size_t to = 0;
  };

  const std::vector<std::string_view>& elements_;
  const std::vector<StarTarget>& targets_;
  std::string_view name_;
  CodePage cp_;
  MatchMarks& result_;
  std::vector<StarMemo>& starMemos_;
  CharacterCount characters_;
  Stretch match_;                // what the attempt under way covers
  std::size_t matchedUpTo_ = 0;  // one past the last byte of the matches so far
  std::size_t attempts_ = 0;     // numbers the attempts, so that a star knows where it was passed
  std::size_t pos_ = 0;          // carries over between elements and between attempts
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
    Marker(elements_, targets_, name, cp_, marks_, starMemos_, charactersFrom_).Run();
  }
  return marks_;
}

MatchMarks MarkMatches(std::string_view pattern, std::string_view name, MatchVariant variant,
                       CodePage cp) {
  return WildcardMatcher(pattern, variant, cp).Mark(name);
}

}  // namespace varnel
