// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "Lösung" and "Neue Rechnung" on the real window: every path of the solve command, with
// what it shows in which box and what it leaves in the fields and the stored values.
#include <cmath>
#include <QTest>

#include "core/exceptions.h"
#include "core/real6.h"
#include "core/texts.h"
#include "text/number_settings.h"
#include "ui/qt/t_form1.h"
#include "ui_test_support.h"

using namespace velmor;
using test::ButtonNamed;
using test::EditNamed;
using test::LabelNamed;
using test::ModalBoxAnswerer;

namespace {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// What the error box shows for a failure's message, and for a field text that is no number.
QString Shown(std::string_view message) { return Q(ApplyFullStopRule(std::string(message))); }
QString NotANumber(std::string_view field) { return Shown(ComposeMessage(messages::kInvalidFloat, field)); }

const QString kTwoRoots = Q(command_texts::kTwoRoots);
const QString kMark = Q(command_texts::kErrorMark);
// The results of the first equation (1, -3, 2), which every row solves first.
const QStringList kFirstResults = {"0.2500", "2.0000", "1.0000", kTwoRoots};

}  // namespace

class CommandsTest : public QObject {
  Q_OBJECT

 private:
  TForm1* form = nullptr;

  void Type(const QString& a, const QString& b, const QString& c) {
    EditNamed(form, "Edit1")->setText(a);
    EditNamed(form, "Edit2")->setText(b);
    EditNamed(form, "Edit3")->setText(c);
  }
  void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  QStringList Results() const {
    return {LabelNamed(form, "Label12")->text(), LabelNamed(form, "Label13")->text(), LabelNamed(form, "Label14")->text(), LabelNamed(form, "Label15")->text()};
  }
  // A stored value as a double: its 40-bit significand fits exactly.
  double Stored(const Real6& value) const {
    const ExtendedBits bits = Real6ToExtendedBits(value);
    if (bits.biasedExponent() == 0) return 0.0;
    const double magnitude = std::ldexp(static_cast<double>(bits.significand), bits.biasedExponent() - kExtendedBias - 63);
    return bits.negative() ? -magnitude : magnitude;
  }

 private slots:
  void initTestCase() { DecimalSeparator = '.'; }
  void init() {
    form = new TForm1;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
  }
  void cleanup() { delete form; }

  void solvePaths_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("c");
    QTest::addColumn<QString>("box");      // objectName of the box shown, empty for none
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("edit1After");
    QTest::addColumn<QStringList>("results");  // Label12..Label15 afterwards
    QTest::addColumn<double>("storedA");
    QTest::addColumn<double>("storedC");

    // Refusals: the hint box, then "Fehler"; the results stay.
    QTest::newRow("text of a is 0") << "0" << "" << "" << "MessageForm" << Q(command_texts::kZeroAText)
                                    << kMark << kFirstResults << 1.0 << 2.0;
    QTest::newRow("a reads as 0") << "00" << "5" << "7" << "MessageForm" << Q(command_texts::kZeroAStored)
                                  << kMark << kFirstResults << 0.0 << 7.0;
    QTest::newRow("a narrows to 0") << "1e-40" << "5" << "7" << "MessageForm" << Q(command_texts::kZeroAStored)
                                    << kMark << kFirstResults << 0.0 << 7.0;
    QTest::newRow("0 with spaces is converted") << " 0" << "1" << "" << "ErrorBox"
                                                << NotANumber("") << " 0"
                                                << kFirstResults << 0.0 << 2.0;
    // Failures: the error box; fields and results stay, values stored before it are new.
    QTest::newRow("00 with b empty") << "00" << "" << "" << "ErrorBox" << NotANumber("")
                                     << "00" << kFirstResults << 0.0 << 2.0;
    QTest::newRow("a is Fehler") << kMark << "1" << "1" << "ErrorBox"
                                 << NotANumber(command_texts::kErrorMark) << kMark << kFirstResults
                                 << 1.0 << 2.0;
    QTest::newRow("markup stays text") << "1" << "<b>x</b>" << "1" << "ErrorBox"
                                       << NotANumber("<b>x</b>") << "1" << kFirstResults
                                       << 1.0 << 2.0;
    QTest::newRow("a overflows before b is read") << "1e39" << "abc" << "1" << "ErrorBox"
                                                  << Shown(messages::kOverflow) << "1e39"
                                                  << kFirstResults << 1.0 << 2.0;
    QTest::newRow("D overflows") << "1" << "27000000000000000000" << "0" << "ErrorBox"
                                 << Shown(messages::kOverflow) << "1" << kFirstResults << 1.0 << 0.0;
    // Results, written completely.
    QTest::newRow("two roots") << "1" << "-5" << "6" << "" << "" << "1"
                               << QStringList{"0.2500", "3.0000", "2.0000", kTwoRoots} << 1.0 << 6.0;
    QTest::newRow("double root") << "1" << "2" << "1" << "" << "" << "1"
                                 << QStringList{"0.0000", "-1.0000", "-1.0000", Q(command_texts::kDoubleRoot)}
                                 << 1.0 << 1.0;
    // Mended: the roots of the earlier equation do not stay beside "keine Lösung".
    QTest::newRow("no real root empties the roots") << "1" << "0" << "1" << "" << "" << "1"
                                                    << QStringList{"-1.0000", "", "", Q(command_texts::kNoRealRoot)} << 1.0 << 1.0;
  }

  void solvePaths() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    QFETCH(QString, box);
    QFETCH(QString, boxText);
    QFETCH(QString, edit1After);
    QFETCH(QStringList, results);
    QFETCH(double, storedA);
    QFETCH(double, storedC);

    ModalBoxAnswerer answerer;
    Type("1", "-3", "2");
    Click(ButtonNamed(form, "Button1"));
    QCOMPARE(Results(), kFirstResults);

    Type(a, b, c);
    Click(ButtonNamed(form, "Button1"));
    if (box.isEmpty()) {
      QVERIFY(answerer.seen.isEmpty());
    } else {
      QCOMPARE(answerer.seen.size(), 1);
      QCOMPARE(answerer.seen[0].objectName, box);
      QCOMPARE(answerer.seen[0].text, boxText);
      QCOMPARE(answerer.seen[0].caption, Application->Title());
      QCOMPARE(answerer.seen[0].modality, Qt::ApplicationModal);
    }
    QCOMPARE(EditNamed(form, "Edit1")->text(), edit1After);
    QCOMPARE(EditNamed(form, "Edit2")->text(), b);
    QCOMPARE(EditNamed(form, "Edit3")->text(), c);
    QCOMPARE(Results(), results);
    QCOMPARE(Stored(form->Values().a), storedA);
    QCOMPARE(Stored(form->Values().c), storedC);
    // The window goes on working.
    QVERIFY(form->isEnabled() && form->isVisible());
  }

  void smallRootIsNotLostToCancellation() {
    ModalBoxAnswerer answerer;
    Type("1", "-10000000000", "1");
    Click(ButtonNamed(form, "Button1"));
    QCOMPARE(LabelNamed(form, "Label14")->text(), QStringLiteral("0.0000"));
    Type("1", "1099511627777", "0");
    Click(ButtonNamed(form, "Button1"));
    QCOMPARE(LabelNamed(form, "Label13")->text(), QStringLiteral("0.0000"));
    QCOMPARE(LabelNamed(form, "Label14")->text(), QStringLiteral("-1099511627778.0000"));
    QVERIFY(answerer.seen.isEmpty());
  }

  void solveAgainAfterARefusalFailsOnFehler() {
    ModalBoxAnswerer answerer;
    Type("0", "", "");
    Click(ButtonNamed(form, "Button1"));
    QCOMPARE(EditNamed(form, "Edit1")->text(), kMark);
    Click(ButtonNamed(form, "Button1"));
    QCOMPARE(answerer.seen.size(), 2);
    QCOMPARE(answerer.seen[1].objectName, QStringLiteral("ErrorBox"));
    QCOMPARE(answerer.seen[1].text, NotANumber(command_texts::kErrorMark));
  }

  void hintIsFollowedByFehlerHoweverTheBoxCloses_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("OK") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("close button") << 2;
  }
  void hintIsFollowedByFehlerHoweverTheBoxCloses() {
    QFETCH(int, way);
    ModalBoxAnswerer answerer([way](QWidget* box) {
      if (way == 0) test::ClickOk(box);
      if (way == 1) QTest::keyClick(box, Qt::Key_Escape);
      if (way == 2) box->close();
    });
    Type("0", "", "");
    Click(ButtonNamed(form, "Button1"));
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(EditNamed(form, "Edit1")->text(), kMark);
  }

  // Assistive technology presses buttons directly, past the modal block of mouse and keys;
  // while a box is up, such a press starts no second command.
  void buttonsPressedPastAnOpenBoxRunNoCommand_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("edit1After");
    QTest::newRow("hint box") << "0" << "MessageForm" << kMark;
    QTest::newRow("error box") << "x" << "ErrorBox" << "x";
  }
  void buttonsPressedPastAnOpenBoxRunNoCommand() {
    QFETCH(QString, a);
    QFETCH(QString, box);
    QFETCH(QString, edit1After);
    int secondBoxes = 0;
    ModalBoxAnswerer answerer([this, &secondBoxes](QWidget* shown) {
      // A second box would open inside this answer; it is counted and closed, so that the
      // test fails rather than waits.
      QTimer closer;
      connect(&closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != shown && modal->isVisible()) {
          ++secondBoxes;
          test::ClickOk(modal);
        }
      });
      closer.start(0);
      ButtonNamed(form, "Button2")->click();
      ButtonNamed(form, "Button1")->click();
      test::ClickOk(shown);
    });
    Type("1", "-3", "2");
    Click(ButtonNamed(form, "Button1"));
    Type(a, "-3", "2");
    Click(ButtonNamed(form, "Button1"));
    QCOMPARE(secondBoxes, 0);
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].objectName, box);
    QCOMPARE(EditNamed(form, "Edit1")->text(), edit1After);
    QCOMPARE(EditNamed(form, "Edit2")->text(), QStringLiteral("-3"));
    QCOMPARE(Results(), kFirstResults);
  }

  void newCalculationEmptiesEverything() {
    ModalBoxAnswerer answerer;
    Type("1", "-3", "2");
    Click(ButtonNamed(form, "Button1"));
    Click(ButtonNamed(form, "Button2"));
    for (TEdit* edit : {EditNamed(form, "Edit1"), EditNamed(form, "Edit2"), EditNamed(form, "Edit3")}) QVERIFY(edit->text().isEmpty());
    QCOMPARE(Results(), QStringList({"", "", "", ""}));
    for (TLabel* label : {LabelNamed(form, "Label12"), LabelNamed(form, "Label13"), LabelNamed(form, "Label14"), LabelNamed(form, "Label15")})
      QCOMPARE(label->size(), TLabel::TextExtent(label->font(), ""));
    for (const Real6* value : {&form->Values().a, &form->Values().b, &form->Values().c, &form->Values().p,
                               &form->Values().q, &form->Values().D})
      QCOMPARE(Stored(*value), 0.0);

    // Then "Lösung" with every field empty fails on the empty a.
    Click(ButtonNamed(form, "Button1"));
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].text, NotANumber(""));
  }

  void resultsUseTheUsersDecimalSymbol() {
    DecimalSeparator = ',';
    Type("1", "-2,5", "1");
    Click(ButtonNamed(form, "Button1"));
    DecimalSeparator = '.';
    QCOMPARE(Results(), QStringList({"0,5625", "2,0000", "0,5000", kTwoRoots}));
  }
};

VELMOR_UI_TEST_MAIN(CommandsTest)
#include "commands_test.moc"
