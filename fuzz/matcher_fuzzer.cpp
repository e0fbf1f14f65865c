// SPDX-License-Identifier: GPL-3.0-or-later
// The matcher and delete/replace under both code pages. Input: one byte whose lowest bit picks
// code page 949, then pattern, NUL, name, NUL, replacement text.

#include <algorithm>
#include <string>

#include "FuzzInput.h"
#include "GlobStretch.h"
#include "ops/NameOps.h"
#include "Utf8.h"
#include "ops/Wildcard.h"

using namespace varnel;
using varnel::fuzz::Require;

namespace {

// Every match is one stretch of the name that the pattern matches as a glob, after the one before.
void CheckMarks(const MatchMarks& m, std::string_view pattern, std::string_view name,
                MatchVariant variant, CodePage cp) {
  // StretchFault returns a message naming the first broken rule, or nullptr; that same message is
  // what Require prints as the broken property.
  const char* fault = fuzz::StretchFault(m, pattern, name, variant, cp);
  Require(fault == nullptr, fault);
}

// Under UTF-8 a pattern of whole characters marks every whole character of the name alike.
void CheckCharactersWhole(const MatchMarks& m, std::string_view name) {
  // Steps one character at a time: a valid UTF-8 character's full length, or 1 for a byte that
  // starts none, so a stray byte is checked alone; for a two-byte "é", both marks must be equal.
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t length = std::max<std::size_t>(fuzz::ValidCharacterLength(name, i), 1);
    for (std::size_t j = 1; j < length; ++j)
      Require(m.marks[i + j] == m.marks[i], "a character is matched whole or not at all");
    i += length;
  }
}

// Counts the bytes that lie inside some match, whatever its number.
std::size_t MarkedBytes(const MatchMarks& m) {
  return static_cast<std::size_t>(
      std::count_if(m.marks.begin(), m.marks.end(), [](int k) { return k != 0; }));
}

void CheckDelete(std::string_view pattern, std::string_view name, CodePage cp) {
  const MatchMarks m = MarkMatches(pattern, name, MatchVariant::Delete, cp);
  CheckMarks(m, pattern, name, MatchVariant::Delete, cp);
  // The expected delete result, built from the marks alone rather than by DeleteMatched: every
  // byte whose mark is 0.
  std::string kept;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (m.marks[i] == 0) kept += name[i];
  std::string result(name);
  // DeleteMatched edits result in place, so it starts as a copy of the name.
  const bool written = DeleteMatched(pattern, result, cp);
  Require(written == (m.count > 0), "a delete writes exactly when something matched");
  Require(result == (written ? kept : std::string(name)),
          "a delete keeps exactly the unmarked bytes");
  // For example, a 10-byte name with 3 marked bytes must leave 7.
  Require(result.size() == name.size() - MarkedBytes(m), "a delete's size as computed");
  // Only a valid UTF-8 pattern promises whole characters; the name itself may be invalid.
  if (cp == CodePage::Utf8 && fuzz::IsValidUtf8(pattern)) CheckCharactersWhole(m, name);
  if (cp == CodePage::Utf8 && fuzz::IsValidUtf8(pattern) && fuzz::IsValidUtf8(name))
    Require(fuzz::IsValidUtf8(result), "deleting from UTF-8 leaves UTF-8");
}

void CheckReplace(std::string_view pattern, std::string_view name, std::string_view replacement,
                  CodePage cp) {
  const MatchMarks m = MarkMatches(pattern, name, MatchVariant::Replace, cp);
  CheckMarks(m, pattern, name, MatchVariant::Replace, cp);
  if (cp == CodePage::Utf8 && fuzz::IsValidUtf8(pattern)) CheckCharactersWhole(m, name);
  // One replacement per match.
  const std::size_t size =
      name.size() - MarkedBytes(m) + replacement.size() * static_cast<std::size_t>(m.count);
  // The sentinel shows whether ReplaceMatched touched out when it returned false or threw.
  std::string out = "untouched";
  bool written = false;
  try {
    written = ReplaceMatched(pattern, name, out, replacement, cp);
    // Worked before the call: a 10-byte name with 4 bytes marked across 2 matches and a 3-byte
    // replacement gives 10 - 4 + 6 = 12.
    Require(size <= kMaxNameBytes || !written, "a replace past the bound throws");
  } catch (const NameTooLongError&) {
    // A throw is allowed only when the computed size passes the bound and the replacement is not
    // empty.
    Require(size > kMaxNameBytes && !replacement.empty(), "only a result past the bound throws");
    Require(out == "untouched", "a replace that throws leaves its output alone");
    return;
  }
  // An empty replacement writes nothing, even where the pattern matched.
  Require(written == (m.count > 0 && !replacement.empty()),
          "a replace writes exactly when it matched");
  if (!written) {
    Require(out == "untouched", "no output without a match");
    return;
  }
  Require(out.size() == size, "a replace's size as computed");
  if (cp == CodePage::Utf8 && fuzz::IsValidUtf8(pattern) && fuzz::IsValidUtf8(name) &&
      fuzz::IsValidUtf8(replacement))
    Require(fuzz::IsValidUtf8(out), "replacing in UTF-8 with UTF-8 gives UTF-8");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // Only the lowest bit of the first byte counts; the other seven are ignored.
  const CodePage cp = (data[0] & 1) != 0 ? CodePage::Cp949 : CodePage::Utf8;
  // Always three fields; missing ones are empty, and the replacement keeps any further NUL bytes.
  const auto fields = fuzz::Fields(fuzz::AsText(data + 1, size - 1), 3);
  // The same pattern and name feed both checks, so every input tests delete and replace.
  CheckDelete(fields[0], fields[1], cp);
  CheckReplace(fields[0], fields[1], fields[2], cp);
  return 0;
}
