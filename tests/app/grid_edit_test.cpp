// SPDX-License-Identifier: GPL-3.0-or-later
// Editing new names in place: what opens the editor and what stores the edited text.

#include <QClipboard>
#include <QLineEdit>

#include "grid_test_fixture.h"

using varnel::test::GridWindow;
using Names = std::vector<std::string>;

namespace {

// The in-place editor when one has the keyboard focus.
QLineEdit* Editor() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

// Presses Enter in the editor; it stores the text once the event loop has run.
void StoreWithEnter() {
  QTest::keyClick(Editor(), Qt::Key_Return);
  QCoreApplication::processEvents();
}

// Types text where the keyboard focus is, as a user would.
void Type(const QString& text) {
  for (QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

}  // namespace

class GridEditTest : public QObject {
  Q_OBJECT
 private slots:
  void EachTriggerOpensTheEditor();
  void EachWayOfLeavingStoresTheName();
  void KeysInsideTheEditorEditTheText();
  void AnEditKeepsTheBytesThatAreNoUtf8();
  void TheClipboardKeysDoNothingToCells();
};

void GridEditTest::EachTriggerOpensTheEditor() {
  struct Case {
    const char* trigger;
    Names names;  // after "_2" typed at the end of the text and Enter
  };
  const Case cases[] = {
      // A typed character replaces the whole name.
      {"type", {"a.txt", "x_2"}},
      {"F2", {"a.txt", "b.txt_2"}},
      {"Enter", {"a.txt", "b.txt_2"}},
      {"click current", {"a.txt", "b.txt_2"}},
  };
  for (const Case& c : cases) {
    const QString trigger = c.trigger;
    GridWindow w({"a.txt", "b.txt"});
    QVERIFY(w.valid);
    w.grid->SetCurrentRow(2);
    QVERIFY(!w.grid->Editing());
    if (trigger == "type") {
      QTest::keyClick(w.grid, Qt::Key_X);
    } else if (trigger == "F2") {
      QTest::keyClick(w.grid, Qt::Key_F2);
    } else if (trigger == "Enter") {
      QTest::keyClick(w.grid, Qt::Key_Return);
    } else {
      QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.NameCell(2));
    }
    QTRY_VERIFY2(w.grid->Editing(), c.trigger);
    QVERIFY(Editor());
    QTest::keyClick(Editor(), Qt::Key_End);
    Type("_2");
    StoreWithEnter();
    QVERIFY(!w.grid->Editing());
    QCOMPARE(w.Names(), c.names);
    QVERIFY(w.grid->hasFocus());
  }

  // A click on a cell that was not current only makes it current.
  GridWindow w({"a.txt", "b.txt"});
  QVERIFY(w.valid);
  QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.NameCell(2));
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  QVERIFY(!w.grid->Editing());
  QCOMPARE(w.CurrentRow(), 2);
}

void GridEditTest::EachWayOfLeavingStoresTheName() {
  const char* ways[] = {"Enter", "Down", "click other cell", "panel button", "Tab"};
  for (const char* way : ways) {
    const QString leave = way;
    GridWindow w({"a.txt", "b.txt", "c.txt"});
    QVERIFY(w.valid);
    // The panel's button reads the list the moment it is clicked, as the window's handlers do.
    std::string seenByButton;
    QObject::connect(w.button, &QPushButton::clicked,
                     [&] { seenByButton = w.list.Cells(varnel::NewNameColumn, 2); });
    w.grid->SetCurrentRow(2);
    QTest::keyClick(w.grid, Qt::Key_F2);
    QVERIFY(Editor());
    // Korean text goes in as UTF-8 bytes.
    Editor()->setText(QStringLiteral("새 이름.txt"));
    QCOMPARE(w.Names(), Names({"a.txt", "b.txt", "c.txt"}));

    if (leave == "Enter") {
      StoreWithEnter();
    } else if (leave == "Down") {
      QTest::keyClick(Editor(), Qt::Key_Down);
      QCOMPARE(w.CurrentRow(), 3);
    } else if (leave == "click other cell") {
      QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.NameCell(1));
      QCOMPARE(w.CurrentRow(), 1);
    } else if (leave == "Tab") {
      // Tab leaves the grid for the next control; it does not edit the next name.
      QTest::keyClick(Editor(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), w.button);
      QCOMPARE(w.CurrentRow(), 2);
    } else {
      // Through the window system, so the press moves the focus as it does for a user.
      QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {},
                        w.button->mapTo(&w.window, w.button->rect().center()));
      QCOMPARE(seenByButton, std::string("새 이름.txt"));
    }
    QVERIFY2(!w.grid->Editing(), way);
    QCOMPARE(w.Names(), Names({"a.txt", "새 이름.txt", "c.txt"}));
  }
}

void GridEditTest::KeysInsideTheEditorEditTheText() {
  GridWindow w({"abc", "def"});
  QVERIFY(w.valid);
  w.grid->SetCurrentRow(1);
  QTest::keyClick(w.grid, Qt::Key_F2);
  QVERIFY(Editor());
  QTest::keyClick(Editor(), Qt::Key_Home);
  // Delete takes a character, not the row.
  QTest::keyClick(Editor(), Qt::Key_Delete);
  StoreWithEnter();
  QCOMPARE(w.Names(), Names({"bc", "def"}));

  // Emptying the name frees the row but keeps it.
  QTest::keyClick(w.grid, Qt::Key_F2);
  Editor()->clear();
  StoreWithEnter();
  QCOMPARE(w.Names(), Names({"", "def"}));
  QVERIFY(!w.list.InUse(1));
}

void GridEditTest::AnEditKeepsTheBytesThatAreNoUtf8() {
  GridWindow w({"a\xFF.txt", "b\xBB\xE7"});
  QVERIFY(w.valid);
  const QModelIndex first = w.grid->model()->index(0, varnel::NewNameColumn);
  QCOMPARE(first.data().toString(), QString("a\\xFF.txt"));  // drawn visibly, no marks

  // Typed at the end of the name
  w.grid->SetCurrentRow(1);
  QTest::keyClick(w.grid, Qt::Key_F2);
  QVERIFY(Editor());
  QTest::keyClick(Editor(), Qt::Key_End);
  Type("_2");
  StoreWithEnter();
  // Opened and closed again without a change
  w.grid->SetCurrentRow(2);
  QTest::keyClick(w.grid, Qt::Key_F2);
  QVERIFY(Editor());
  StoreWithEnter();
  QCOMPARE(w.Names(), Names({"a\xFF.txt_2", "b\xBB\xE7"}));
}

void GridEditTest::TheClipboardKeysDoNothingToCells() {
  GridWindow w({"a.txt", "b.txt"});
  QVERIFY(w.valid);
  QClipboard& clipboard = *QApplication::clipboard();
  clipboard.setText(QStringLiteral("pasted"));
  w.grid->SetCurrentRow(1);
  QTest::keyClick(w.grid, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(w.grid, Qt::Key_X, Qt::ControlModifier);
  QCOMPARE(clipboard.text(), QString("pasted"));
  QTest::keyClick(w.grid, Qt::Key_V, Qt::ControlModifier);
  QVERIFY(!w.grid->Editing());
  QCOMPARE(w.Names(), Names({"a.txt", "b.txt"}));

  // Inside the editor they are the editor's, as in any text field.
  QTest::keyClick(w.grid, Qt::Key_F2);
  QVERIFY(Editor());
  QTest::keyClick(Editor(), Qt::Key_End);
  QTest::keyClick(Editor(), Qt::Key_V, Qt::ControlModifier);
  StoreWithEnter();
  QCOMPARE(w.Names(), Names({"a.txtpasted", "b.txt"}));
}

QTEST_MAIN(GridEditTest)
#include "grid_edit_test.moc"
