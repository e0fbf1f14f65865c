// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One sweep per panel operation, over the in-use rows in row order. The window and the
// command-line tool both call these; settings come in through callables so that each sweep
// reads them exactly as often as its button does (once, or anew for every row).
// The sweeps that can make names longer throw NameTooLongError, before any row changes, when a
// new name would pass kMaxNameBytes; the others cannot fail.

#include <functional>
#include <string>
#include <string_view>

#include "ops/CodePage.h"
#include "filelist/FileList.h"
#include "ops/NameOps.h"

namespace varnel {

using TextSetting = std::function<std::string()>;
using FlagSetting = std::function<bool()>;

// Deletes the matched text from every new name; rows without a match are not written.
void DeleteMatchedSweep(FileList& list, std::string_view pattern, CodePage cp = HostCodePage());

// Replaces every match in every new name; rows without a match are not written.
void ReplaceMatchedSweep(FileList& list, std::string_view pattern, std::string_view replacement,
                         CodePage cp = HostCodePage());

struct InsertSettings {
  TextSetting text;         // read anew for every row
  FlagSetting anchorAtDot;  // read anew for every row
};

// Inserts the text in front of or at the end of every new name.
void InsertSweep(FileList& list, Placement where, const InsertSettings& settings, CodePage cp);

struct NumberSettings {
  TextSetting startValue;    // read once, before any row; a bad value throws ConversionError
  TextSetting digitPattern;  // read once: "0", "00", "000" or "0000"
  TextSetting prefix;        // read anew for every row
  TextSetting suffix;        // read anew for every row
  FlagSetting anchorAtDot;   // read anew for every row
};

// Puts prefix + running number + suffix in front of or at the end of every new name.
// Throws ConversionError before any row changes when the start value is not an integer.
void NumberSweep(FileList& list, Placement where, const NumberSettings& settings, CodePage cp);

// Removes every decimal digit from every new name.
void DeleteDigitsSweep(FileList& list);

}  // namespace varnel
