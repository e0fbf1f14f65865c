// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <exception>

#include "app/AppTitle.h"

namespace varnel {

namespace {

BoxHook& Hook() {
  static BoxHook hook;
  return hook;
}

QMessageBox::Icon IconOf(BoxKind kind) {
  return kind == BoxKind::Error      ? QMessageBox::Critical
         : kind == BoxKind::Question ? QMessageBox::Question
                                     : QMessageBox::NoIcon;
}

void ShowOnScreen(Box& box) {
  const QPointer<QWidget> active = QApplication::activeWindow();
  // The notice has no owner, so it blocks every window of the program, not just one.
  QWidget* owner = box.kind == BoxKind::Notice ? nullptr : active.data();
  const bool question = box.kind == BoxKind::Question;
  QMessageBox dialog(IconOf(box.kind), box.caption, box.text,
                     question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, owner);
  dialog.setObjectName(QStringLiteral("messageBox"));
  dialog.setTextFormat(Qt::PlainText);  // a file name with "<" must not turn into markup
  if (question) dialog.setDefaultButton(QMessageBox::No);
  if (box.kind == BoxKind::Notice) {
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
  }
  box.yes = dialog.exec() == QMessageBox::Yes;
  // The window system need not hand the keyboard back to the window that had it (an ownerless
  // box, or no window manager at all), and the user must not have to click it first.
  if (active && active->isVisible()) active->activateWindow();
}

bool Show(Box box) {
  if (Hook())
    Hook()(box);
  else
    ShowOnScreen(box);
  return box.yes;
}

}  // namespace

void SetBoxHook(BoxHook hook) { Hook() = std::move(hook); }

void ShowMessage(const QString& text) { Show({BoxKind::Message, AppTitle(), text}); }

void ShowException(std::string_view message) {
  Show({BoxKind::Error, AppTitle(), QString::fromStdString(WithFullStop(message))});
}

void ShowCurrentException() {
  try {
    throw;
  } catch (const std::exception& e) {
    ShowException(e.what());
  } catch (...) {
    ShowException({});
  }
}

bool AskYesNo(const QString& text) { return Show({BoxKind::Question, AppTitle(), text}); }

void ShowNotice(const QString& text) { Show({BoxKind::Notice, AppTitle(), text}); }

std::string WithFullStop(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace varnel
