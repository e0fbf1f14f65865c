// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every box the program shows goes through one hook, so that tests can record the boxes
// instead of blocking on them.

#include <QString>
#include <functional>
#include <string>
#include <string_view>

namespace varnel {

enum class BoxKind {
  Message,   // a completion message: the text and an OK button
  Error,     // an exception: error icon and an OK button
  Notice,    // the application button's notice: above every window, blocks the whole program
  Question,  // a question: Yes and No, No the default
};

struct Box {
  BoxKind kind;
  QString caption;
  QString text;
  bool yes = false;  // a question's answer, which a hook may give
};

using BoxHook = std::function<void(Box&)>;

// Sends every box to hook instead of the screen; an empty hook brings the real boxes back.
void SetBoxHook(BoxHook hook);

// Shows a modal box with text and an OK button and returns when it is closed.
void ShowMessage(const QString& text);

// Shows an exception's message (UTF-8 bytes, full stop added by WithFullStop) in an error box
// captioned with the program's title.
void ShowException(std::string_view message);

// Shows the exception being handled; call only inside a catch block. An object that is not a
// std::exception is shown with an empty message.
void ShowCurrentException();

// Asks text with Yes and No; returns whether the answer was Yes.
bool AskYesNo(const QString& text);

// Shows text in the notice box: over every window, the program blocked until OK.
void ShowNotice(const QString& text);

// message with "." appended when it is not empty and its last byte sorts above "." unsigned.
std::string WithFullStop(std::string_view message);

}  // namespace varnel
