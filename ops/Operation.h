// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An operation on the new names, described once: its command-line word and operands, the
// settings it reads, its help, its place on the window's panel, and how it works out one row's
// new name. The command line's parser, --help, the shell completions and the window's panel are
// all made from these descriptions (Operations()), as are the settings (Settings.h).
// Each operation lives in a file of its own and has one row in Operations.cpp.

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "ops/Settings.h"

namespace varnel {

// What an operation did to one row's new name.
enum class RowChange {
  Kept,     // nothing: the row is not written
  Written,  // the new name is the text put out
  Listed,   // the new name is the name the file was listed with
};

// Works out one row's new name from its current one, putting it out in out; called for every
// row in use, in row order. May throw NameTooLongError (only for an operation that grows names).
using Renamer = std::function<RowChange(std::string_view name, std::string& out)>;

// A control of the window's panel that holds one setting for an operation, by its objectName.
struct SettingField {
  Setting setting;
  const char* role;
};

// Where the operation sits on the window's panel: its button, and the controls it reads. An
// operation that is not on the panel has no button and nothing else here.
struct PanelPart {
  const char* button;   // the button's objectName; null for none
  const char* caption;  // the button's text, in Korean; the window translates it
  int x, y, width, height;
  int tab;                                    // its place in the panel's tab order, from 1
  std::array<const char*, 2> operandFields;   // the line edits that give the operands, in order
  std::array<SettingField, 5> settingFields;  // the controls of the settings it reads
  const char* done;                           // the message after a press, in Korean; null for none
};

struct Operation {
  std::string_view word;    // on the command line: "--delete-digits"
  std::string_view family;  // how messages name the steps that share its settings: "number"
  std::array<std::string_view, 2> operands;  // the operands' names, as --help shows them
  int operandCount;
  unsigned reads;            // the settings it reads, as SettingBit
  bool grows;                // may make a name longer, and so fail past kMaxNameBytes
  std::string_view summary;  // one line, for the shell completions
  // --help's entry, after the column of the word; later lines are indented from that column.
  std::string_view help;
  PanelPart panel;
  // Reads the operands and settings (as plain values) before any row; throws ConversionError
  // for a setting it cannot read, before any row changes.
  Renamer (*start)(std::span<const std::string> operands, const SettingValues& settings);
};

// Every operation, in the order of --help and the completions.
std::span<const Operation* const> Operations();

}  // namespace varnel
