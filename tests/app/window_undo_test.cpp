// Undo and redo in the window: every kind of change of the list, made through the real widgets,
// is taken back by Ctrl+Z and made again by Ctrl+Shift+Z and Ctrl+Y, every field of every row
// as it was; the history keeps 64 steps, forgets itself at an apply, and waits while the list is
// locked; in a text field the keys keep their meaning for the text.

#include <QCheckBox>
#include <QColor>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "grid_test_fixture.h"
#include "window_test_support.h"

namespace varnel::test {
namespace {

using Rows = QStringList;

// All five fields of every row, the header's included, a row as "status|new|disk|folder|intake".
Rows Snapshot(const FileList& list) {
  Rows rows;
  for (int row = 0; row < list.RowCount(); ++row) {
    QStringList fields;
    for (int column = 0; column < kColumnCount; ++column)
      fields << QString::fromStdString(std::string(list.Cells(column, row)));
    rows << fields.join('|');
  }
  return rows;
}

struct Change {
  const char* name;
  std::function<void(MainWindow&)> make;
};

void Click(QPushButton* button) {
  BoxRecorder boxes;  // the completion messages would wait for OK
  QTest::mouseClick(button, Qt::LeftButton);
}

// The grid's editor of a name, when it has the keyboard focus.
QLineEdit* Editor() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

// Types a name over a row's in the grid's editor, and Enter; the name is stored once the event
// loop has run.
void TypeName(MainWindow& w, int row, const QString& name) {
  w.grid->setFocus();
  w.grid->SetCurrentColumn(NewNameColumn);
  w.grid->SetCurrentRow(row);
  QTest::keyClick(w.grid, Qt::Key_F2);
  QVERIFY(Editor());
  Editor()->selectAll();
  QTest::keyClick(Editor(), Qt::Key_Backspace);
  QTest::keyClicks(Editor(), name);
  QTest::keyClick(Editor(), Qt::Key_Return);
  QCoreApplication::processEvents();
}

const Change kChanges[] = {
    // ---- the panel ----
    {"delete matched",
     [](MainWindow& w) {
       w.deleteFindEdit->setText("IMG_");
       Click(varnel::test::PanelButton(w, "deleteButton"));
     }},
    {"replace",
     [](MainWindow& w) {
       w.replaceFindEdit->setText("*.");
       w.replaceWithEdit->setText("photo.");
       Click(varnel::test::PanelButton(w, "replaceButton"));
     }},
    {"insert in front",
     [](MainWindow& w) {
       w.insertTextEdit->setText("제주_");
       Click(varnel::test::PanelButton(w, "insertFrontButton"));
     }},
    {"insert at the end, at the dot",
     [](MainWindow& w) {
       w.insertTextEdit->setText("-1");
       w.insertAtDotCheck->setChecked(true);
       Click(varnel::test::PanelButton(w, "insertEndButton"));
     }},
    {"number in front",
     [](MainWindow& w) { Click(varnel::test::PanelButton(w, "numberFrontButton")); }},
    {"number at the end",
     [](MainWindow& w) {
       w.numberPrefixEdit->setText("n");
       Click(varnel::test::PanelButton(w, "numberEndButton"));
     }},
    {"delete digits",
     [](MainWindow& w) { Click(varnel::test::PanelButton(w, "deleteDigitsButton")); }},
    {"revert", [](MainWindow& w) { Click(varnel::test::PanelButton(w, "revertButton")); }},
    {"clear", [](MainWindow& w) { Click(w.clearListButton); }},
    // ---- the grid ----
    {"a name typed", [](MainWindow& w) { TypeName(w, 2, "typed.txt"); }},
    {"a name typed away", [](MainWindow& w) { TypeName(w, 1, ""); }},
    {"sort", [](MainWindow& w) { ClickNameHeaderOf(*w.grid, 100); }},
    {"a row dragged down", [](MainWindow& w) { DragRowOnto(*w.grid, 1, 4); }},
    {"a row dragged up", [](MainWindow& w) { DragRowOnto(*w.grid, 4, 2); }},
    {"a row deleted",
     [](MainWindow& w) {
       w.grid->SetCurrentRow(2);
       w.grid->setFocus();
       QTest::keyClick(w.grid, Qt::Key_Delete);
     }},
    // ---- files coming in ----
    {"a drop",
     [](MainWindow& w) {
       std::unique_ptr<QMimeData> data(UriList("file:///f/new%201.jpg\r\nfile:///g/new2\r\n"));
       QVERIFY(DropAt(w, w.grid->geometry().center(), *data));
     }},
    {"paths given",
     [](MainWindow& w) {
       w.AddPaths({"/f/given", "/f/"});
     }},
};

class WindowUndoTest : public WindowTest {
  Q_OBJECT

  // Four files in two folders, one mark of a failed apply, one name typed: rows of every kind.
  void FillList() {
    window_->AddPaths({"/d/IMG_1.JPG", "/d/IMG_2.JPG", "/e/b 3.txt", "/e/a12"});
    List().SetCells(StatusColumn, 3, "X");
    window_->grid->Repaint();
    TypeName(*window_, 2, "renamed.JPG");
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }
  FileList& List() { return window_->grid->List(); }
  // Presses keys where the user's focus is.
  void Press(QKeyCombination keys) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : window_->grid, keys.key(), keys.keyboardModifiers());
  }

 private slots:
  void everyChangeIsUndoneAndRedone() {
    for (const Change& change : kChanges) {
      window_ = ShownWindow();
      QVERIFY(window_);
      FillList();
      const Rows before = Snapshot(List());
      change.make(*window_);
      const Rows after = Snapshot(List());
      QVERIFY2(after != before, change.name);
      // From a panel button or the grid, by each of the redo keys.
      for (QWidget* focus :
           {static_cast<QWidget*>(window_->applyButton), static_cast<QWidget*>(window_->grid)}) {
        focus->setFocus();
        for (const QKeyCombination redo :
             {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y}) {
          Press(Qt::CTRL | Qt::Key_Z);
          QCOMPARE(Snapshot(List()), before);
          QCOMPARE(window_->grid->model()->rowCount(), List().RowCount() - 1);
          Press(redo);
          QCOMPARE(Snapshot(List()), after);
          QCOMPARE(window_->grid->model()->rowCount(), List().RowCount() - 1);
        }
      }
    }
  }

  // Steps back to the list as it was dropped, then forward to the last change.
  void stepsGoBackAndForthInOrder() {
    FillList();
    std::vector<Rows> states{Snapshot(List())};
    for (const char* text : {"IMG_", "1", ".JPG"}) {
      window_->deleteFindEdit->setText(text);
      Click(varnel::test::PanelButton(*window_, "deleteButton"));
      states.push_back(Snapshot(List()));
    }
    window_->grid->setFocus();
    for (std::size_t i = states.size() - 1; i > 0; --i) {
      Press(Qt::CTRL | Qt::Key_Z);
      QCOMPARE(Snapshot(List()), states[i - 1]);
    }
    for (std::size_t i = 1; i < states.size(); ++i) {
      Press(Qt::CTRL | Qt::Key_Y);
      QCOMPARE(Snapshot(List()), states[i]);
    }
  }

  // The names are checked again after an undo as after any change: a clash typed and undone
  // leaves no row red.
  void anUndoIsCheckedLikeAnyChange() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char* name : {"a.txt", "b.txt"})
      QVERIFY(QFile(dir.filePath(name)).open(QIODevice::WriteOnly));
    window_->AddPaths({dir.filePath("a.txt").toStdString(), dir.filePath("b.txt").toStdString()});
    const auto red = [this] {
      return window_->grid->model()
                 ->index(0, NewNameColumn)
                 .data(Qt::ForegroundRole)
                 .value<QColor>() == QColor(Qt::red);
    };
    TypeName(*window_, 1, "b.txt");
    QTRY_VERIFY(red());
    window_->grid->setFocus();
    Press(Qt::CTRL | Qt::Key_Z);
    QTRY_VERIFY(!red());
    Press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QTRY_VERIFY(red());
  }

  void theHistoryKeeps64Steps() {
    FillList();
    for (int i = 0; i < 70; ++i) {
      window_->insertTextEdit->setText(QString::number(i % 10));
      Click(varnel::test::PanelButton(*window_, "insertFrontButton"));
    }
    window_->grid->setFocus();
    for (int i = 0; i < 70; ++i) Press(Qt::CTRL | Qt::Key_Z);
    // The fill's own steps and the first six inserts are gone; the seventh insert is undone.
    QCOMPARE(List().Cells(NewNameColumn, 1), std::string("543210IMG_1.JPG"));
  }

  void anApplyForgetsTheHistory() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char* name : {"a.txt", "b.txt"})
      QVERIFY(QFile(dir.filePath(name)).open(QIODevice::WriteOnly));
    window_->AddPaths({dir.filePath("a.txt").toStdString(), dir.filePath("b.txt").toStdString()});
    window_->insertTextEdit->setText("new_");
    Click(varnel::test::PanelButton(*window_, "insertFrontButton"));
    Click(window_->applyButton);
    QVERIFY(QFile::exists(dir.filePath("new_a.txt")));
    const Rows applied = Snapshot(List());
    window_->grid->setFocus();
    Press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(Snapshot(List()), applied);
    QVERIFY(!window_->grid->Undo());
    // New changes are steps again.
    Click(varnel::test::PanelButton(*window_, "revertButton"));
    QVERIFY(window_->grid->Undo());
    QCOMPARE(Snapshot(List()), applied);
  }

  // While an apply runs the list is locked, and undo and redo wait like every other change.
  void aLockedListIsNotUndone() {
    FillList();
    const Rows filled = Snapshot(List());
    window_->grid->SetListLocked(true);
    window_->grid->setFocus();
    Press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(Snapshot(List()), filled);
    window_->grid->SetListLocked(false);
    Press(Qt::CTRL | Qt::Key_Z);
    QVERIFY(Snapshot(List()) != filled);
  }

  void textFieldsKeepTheirKeys() {
    FillList();
    const Rows filled = Snapshot(List());
    // The panel's field: Ctrl+Z takes back what was typed, Ctrl+Y leaves the list alone.
    window_->deleteFindEdit->setFocus();
    QTest::keyClicks(window_->deleteFindEdit, "abc");
    Press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(window_->deleteFindEdit->text(), QString());
    Press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QCOMPARE(window_->deleteFindEdit->text(), QString("abc"));
    Press(Qt::CTRL | Qt::Key_Y);
    QCOMPARE(Snapshot(List()), filled);
    // The grid's editor: the same for the name being typed.
    window_->grid->setFocus();
    window_->grid->SetCurrentRow(1);
    QTest::keyClick(window_->grid, Qt::Key_F2);
    QLineEdit* editor = Editor();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, "xyz");
    Press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(editor->text(), QString("IMG_1.JPG"));
    QCOMPARE(Snapshot(List()), filled);
  }
};

}  // namespace
}  // namespace varnel::test

VARNEL_WINDOW_TEST_MAIN(varnel::test::WindowUndoTest)
#include "window_undo_test.moc"
