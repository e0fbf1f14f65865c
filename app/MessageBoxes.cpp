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
  return kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon;
}

void ShowOnScreen(const Box& box) {
  const QPointer<QWidget> active = QApplication::activeWindow();
  // The notice has no owner, so it blocks every window of the program, not just one.
  QWidget* owner = box.kind == BoxKind::Notice ? nullptr : active.data();
  QMessageBox dialog(IconOf(box.kind), box.caption, box.text, QMessageBox::Ok, owner);
  dialog.setTextFormat(Qt::PlainText);  // a file name with "<" must not turn into markup
  if (box.kind == BoxKind::Notice) {
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
  }
  dialog.exec();
  // The window system need not hand the keyboard back to the window that had it (an ownerless
  // box, or no window manager at all), and the user must not have to click it first.
  if (active && active->isVisible()) active->activateWindow();
}

void Show(const Box& box) {
  if (Hook())
    Hook()(box);
  else
    ShowOnScreen(box);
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

void ShowNotice(const QString& text) { Show({BoxKind::Notice, AppTitle(), text}); }

std::string WithFullStop(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace varnel
