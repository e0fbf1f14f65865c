// SPDX-License-Identifier: GPL-3.0-or-later
// Names as text: every byte of a name survives being shown, edited and stored again.

#include <QTest>

#include "app/NameText.h"

using namespace varnel;

class NameTextTest : public QObject {
  Q_OBJECT
 private slots:
  void roundTrip_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shown");
    // Valid UTF-8 is plain text
    QTest::newRow("ASCII") << QByteArray("a.txt") << QString("a.txt");
    QTest::newRow("Korean") << QByteArray("사진.jpg") << QString("사진.jpg");
    QTest::newRow("four-byte character") << QByteArray("\xF0\x9F\x93\xB7") << QString("📷");
    QTest::newRow("empty") << QByteArray() << QString();
    // Bytes that are no UTF-8, one by one
    QTest::newRow("lone 0xFF") << QByteArray("a\xFF.txt") << QString("a\\xFF.txt");
    QTest::newRow("code page 949 Korean")
        << QByteArray("\xBB\xE7\xC1\xF8") << QString("\\xBB\\xE7\\xC1\\xF8");
    QTest::newRow("cut short at the end") << QByteArray("a\xEC\x82") << QString("a\\xEC\\x82");
    QTest::newRow("continuation without lead") << QByteArray("\x80z") << QString("\\x80z");
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QString("\\xC0\\xAF");
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << QString("\\xED\\xA0\\x80");
    QTest::newRow("beyond U+10FFFF")
        << QByteArray("\xF4\x90\x80\x80") << QString("\\xF4\\x90\\x80\\x80");
    // A real character of the reserved range is kept apart from an escaped byte
    QTest::newRow("U+F7FF itself") << QByteArray("\xEF\x9F\xBF") << QString("\\xEF\\x9F\\xBF");
    QTest::newRow("U+F77F, just below")
        << QByteArray("\xEF\x9D\xBF") << QString(QChar(char16_t(0xF77F)));
  }
  void roundTrip() {
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);
    const std::string bytes = name.toStdString();
    QCOMPARE(NameToDisplay(bytes), shown);
    QCOMPARE(QByteArray::fromStdString(TextToName(NameToText(bytes))), name);
  }

  void typedTextAroundAnEscapedByte() {
    QString text = NameToText("\xFF\xFE.jpg");
    text.insert(0, QStringLiteral("새 "));
    text.append(QStringLiteral("_2"));
    QCOMPARE(QByteArray::fromStdString(TextToName(text)), QByteArray("새 \xFF\xFE.jpg_2"));
  }
};

QTEST_GUILESS_MAIN(NameTextTest)
#include "name_text_test.moc"
