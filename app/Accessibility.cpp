// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Accessibility.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>

#include "app/FileGrid.h"
#include "app/GridAccessible.h"
#include "app/MainWindow.h"
#include "app/StatusBar.h"

namespace varnel {

namespace {

// Its message as its name, since that is what it is there to say; the clock as its value. The
// size grip inside it is for the mouse only and is not told of.
class StatusBarAccessible : public QAccessibleWidget {
 public:
  explicit StatusBarAccessible(StatusBar* bar) : QAccessibleWidget(bar, QAccessible::StatusBar) {}

  QString text(QAccessible::Text type) const override {
    const auto& bar = static_cast<const StatusBar&>(*widget());
    if (type == QAccessible::Name) return bar.PanelText(1);
    if (type == QAccessible::Value) return bar.PanelText(2);
    return QAccessibleWidget::text(type);
  }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

// A choice from a list, named by its accessible name or its label's text, its choice as its value,
// and the list of its choices as its one child, as Qt's own drop-down list has it: the list lives
// in a window of its own, which no widget's children include.
class ListChoiceAccessible : public QAccessibleWidget {
 public:
  explicit ListChoiceAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(Box().view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() == Box().view() ? 0 : -1;
  }

  QString text(QAccessible::Text type) const override {
    if (type == QAccessible::Value) return Box().currentText();
    return QAccessibleWidget::text(type);
  }
  QStringList actionNames() const override {
    return QStringList{showMenuAction()} << QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == showMenuAction())
      Box().showPopup();
    else
      QAccessibleWidget::doAction(action);
  }

 private:
  QComboBox& Box() const { return static_cast<QComboBox&>(*widget()); }
};

QAccessibleInterface* ProgramInterface(const QString&, QObject* object) {
  if (auto* grid = qobject_cast<FileGrid*>(object)) return new GridAccessible(grid);
  if (auto* bar = qobject_cast<StatusBar*>(object)) return new StatusBarAccessible(bar);
  if (auto* window = qobject_cast<MainWindow*>(object))
    return new QAccessibleWidget(window, QAccessible::Window);
  if (auto* box = qobject_cast<QComboBox*>(object); box && !box->isEditable())
    return new ListChoiceAccessible(box);
  return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() { QAccessible::installFactory(ProgramInterface); }

}  // namespace varnel
