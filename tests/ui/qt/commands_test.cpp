// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "Lösung" and "Neue Rechnung" on the real window: the desktop sessions played in process,
// and what those cannot show: the stored values, the ways a box is closed, the sizes.
#include <cmath>
#include <QTest>

#include "core/exceptions.h"
#include "core/real6.h"
#include "core/texts.h"
#include "text/number_settings.h"
#include "sessions_table.h"
#include "tests/support/sessions.h"
#include "ui/form1_layout.h"
#include "ui/qt/t_form1.h"
#include "ui_test_support.h"

using namespace velmor;
using test::ButtonNamed;
using test::EditNamed;
using test::LabelNamed;
using test::ModalBoxAnswerer;

namespace {

// Passes the length along with the pointer, because a string_view need not end in a zero byte.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// What the error box shows for a failure's message, and for a field text that is no number.
QString Shown(std::string_view message) { return Q(ApplyFullStopRule(std::string(message))); }
// Builds the expected text with the program's own functions, so a comparison checks which message
// and field text came up, not the wording.
QString NotANumber(std::string_view field) { return Shown(ComposeMessage(messages::kInvalidFloat, field)); }

const QString kTwoRoots = Q(command_texts::kTwoRoots);
const QString kMark = Q(command_texts::kErrorMark);
// The results of the first equation (1, -3, 2), which every row solves first.
const QStringList kFirstResults = {"0.2500", "2.0000", "1.0000", kTwoRoots};

}  // namespace

// Each test function, and each data row of one, runs on a fresh window made in init and deleted in
// cleanup. A command that opens a box runs inside the click that started it, so a ModalBoxAnswerer
// has to exist before the click and the checks come after it.
class CommandsTest : public QObject {
  Q_OBJECT

 private:
  TForm1* form = nullptr;

  // setText replaces the whole content and sends no key events, so focus and selection play no
  // part here.
  void Type(const QString& a, const QString& b, const QString& c) {
    EditNamed(form, "Edit1")->setText(a);
    EditNamed(form, "Edit2")->setText(b);
    EditNamed(form, "Edit3")->setText(c);
  }
  void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  QStringList Fields() const {
    return {EditNamed(form, "Edit1")->text(), EditNamed(form, "Edit2")->text(), EditNamed(form, "Edit3")->text()};
  }
  // at() throws when a step has too few fields. A "screen" step uses 0 to 2 for the edits and 3 to
  // 6 for the results.
  static QStringList Texts(const std::vector<std::string>& fields, std::size_t from, std::size_t count) {
    QStringList texts;
    for (std::size_t i = from; i < from + count; ++i) texts << Q(fields.at(i));
    return texts;
  }
  // Compares the whole caption and returns the first match, or null, which the caller must check.
  QAbstractButton* ButtonCaptioned(const std::string& caption) const {
    for (auto* button : form->findChildren<QAbstractButton*>())
      if (button->text() == Q(caption)) return button;
    return nullptr;
  }

  // One step of a session (sessions.tsv describes them). "end" is not pressed here: the
  // window would end the test's own process; program_end_test presses it on the program.
  void Play(const test::SessionStep& step) {
    const std::vector<std::string>& f = step.fields;
    if (step.kind == "type") {
      TEdit* edits[] = {EditNamed(form, "Edit1"), EditNamed(form, "Edit2"), EditNamed(form, "Edit3")};
      // A field marked kFieldKept leaves the edit with the text of the step before.
      for (std::size_t i = 0; i < 3; ++i)
        if (f[i] != test::kFieldKept) edits[i]->setText(Q(f[i]));
    } else if (step.kind == "solve") {
      // No box is expected, but one that did open would be answered, so the count below fails
      // instead of the click waiting.
      ModalBoxAnswerer answerer;
      Click(ButtonNamed(form, "Button1"));
      QCOMPARE(answerer.seen.size(), 0);
      QCOMPARE(Results(), Texts(f, 0, 4));
    } else if (step.kind == "screen") {
      QVERIFY(!QApplication::activeModalWidget());
      QCOMPARE(Fields(), Texts(f, 0, 3));
      QCOMPARE(Results(), Texts(f, 3, 4));
    } else if (step.kind == "hint" || step.kind == "error") {
      // Read before the click, because a hint changes field a.
      const QStringList before = Fields();
      // These two are only noted inside the answer and checked after the click: a failing QVERIFY
      // there would leave just the lambda, and the box would stay open.
      int secondBoxes = 0;
      bool everyCaptionFound = true;
      ModalBoxAnswerer answerer([&](QWidget* shown) {
        // A second box would open inside this answer; it is counted and closed, so that the
        // test fails rather than waits.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
          QWidget* modal = QApplication::activeModalWidget();
          // The box under test is left out, so that the timer cannot press its OK before the
          // presses behind it are done.
          if (modal && modal != shown && modal->isVisible()) {
            ++secondBoxes;
            test::ClickOk(modal);
          }
        });
        closer.start(0);
        // Pressed past the box, as assistive technology presses buttons.
        for (const std::string& caption : step.behind) {
          // click() calls the button directly; the window system's input to the main window is
          // blocked while an application-modal box is up.
          QAbstractButton* button = ButtonCaptioned(caption);
          // One missing caption keeps this false even if later ones are found.
          everyCaptionFound = everyCaptionFound && button;
          if (button) button->click();
        }
        // Any value other than "Esc" means the OK button.
        if (f[1] == "Esc")
          QTest::keyClick(shown, Qt::Key_Escape);
        else
          test::ClickOk(shown);
      });
      Click(ButtonNamed(form, "Button1"));
      QVERIFY(everyCaptionFound);
      QCOMPARE(secondBoxes, 0);
      QCOMPARE(answerer.seen.size(), 1);
      QCOMPARE(answerer.seen[0].objectName, step.kind == "hint" ? QStringLiteral("MessageForm") : QStringLiteral("ErrorBox"));
      QCOMPARE(answerer.seen[0].text, Q(f[0]));
      QCOMPARE(answerer.seen[0].caption, Application->Title());
      QCOMPARE(answerer.seen[0].modality, Qt::ApplicationModal);
      QVERIFY(!QApplication::activeModalWidget());
      // A hint replaces field a by the error mark and leaves b and c; an error leaves all three as
      // they were typed.
      QStringList after = before;
      if (step.kind == "hint") after[0] = kMark;
      QCOMPARE(Fields(), after);
    } else if (step.kind == "tree") {
      // Walks the layout table itself, so a control added there is checked without a change here.
      for (const form1_layout::ControlRow& row : form1_layout::kControls) {
        QWidget* control = form->findChild<QWidget*>(Q(row.name));
        QVERIFY2(control && control->isVisible(), row.name.data());
      }
    } else if (step.kind == "new") {
      ModalBoxAnswerer answerer;
      Click(ButtonNamed(form, "Button2"));
      QCOMPARE(answerer.seen.size(), 0);
      QCOMPARE(Fields(), QStringList({"", "", ""}));
      QCOMPARE(Results(), QStringList({"", "", "", ""}));
    } else {
      // Any other kind must be "end", so a misspelt kind in the table fails here.
      QCOMPARE(QString::fromStdString(step.kind), QStringLiteral("end"));
    }
  }
  QStringList Results() const {
    // This order is the one expected lists must follow: the text about the roots, from Label15,
    // comes last.
    return {LabelNamed(form, "Label12")->text(), LabelNamed(form, "Label13")->text(), LabelNamed(form, "Label14")->text(), LabelNamed(form, "Label15")->text()};
  }
  // A stored value as a double: its 40-bit significand fits exactly.
  double Stored(const Real6& value) const {
    const ExtendedBits bits = Real6ToExtendedBits(value);
    if (bits.biasedExponent() == 0) return 0.0;
    // The significand is an integer whose top bit is worth 2^63, hence the 63. For 3 it is 3 *
    // 2^62 with an exponent one above the bias, so the scale is 2^(1 - 63) and the result 3.
    const double magnitude = std::ldexp(static_cast<double>(bits.significand), bits.biasedExponent() - kExtendedBias - 63);
    return bits.negative() ? -magnitude : magnitude;
  }

 private slots:
  void initTestCase() { DecimalSeparator = '.'; }
  void init() {
    // Set again for each test, because desktopSessions leaves the comma behind after its "," rows.
    DecimalSeparator = '.';
    form = new TForm1;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
  }
  void cleanup() { delete form; }

  void desktopSessions_data() {
    QTest::addColumn<int>("decimalSymbol");
    QTest::addColumn<int>("session");
    // Each session is played twice, once with each decimal symbol.
    for (const char symbol : {'.', ','}) {
      const std::vector<test::Session> sessions = test::ParseSessions(test::kSessionTable, symbol);
      for (std::size_t i = 0; i < sessions.size(); ++i)
        QTest::newRow(qPrintable(QStringLiteral("%1 (%2)").arg(Q(sessions[i].name)).arg(QLatin1Char(symbol))))
            << int(symbol) << int(i);
    }
  }
  void desktopSessions() {
    QFETCH(int, decimalSymbol);
    QFETCH(int, session);
    DecimalSeparator = char(decimalSymbol);
    // Parsed with the same table and symbol as in the data function, so the index means the same
    // session.
    const test::Session played = test::ParseSessions(test::kSessionTable, char(decimalSymbol)).at(std::size_t(session));
    for (const test::SessionStep& step : played.steps) {
      Play(step);
      // A failed check returns only from Play, so without this the remaining steps would run on a
      // window in an unexpected state.
      if (QTest::currentTestFailed()) {
        qWarning("at sessions.tsv:%d %s", step.line, step.kind.c_str());
        return;
      }
    }
    // A session cut short in the table fails here.
    QCOMPARE(QString::fromStdString(played.steps.back().kind), QStringLiteral("end"));
  }

  // The values stored when a command stops: those read before a refusal or a failure are
  // kept, the later ones are not touched.
  void valuesStoredBeforeACommandStops_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("c");
    QTest::addColumn<double>("storedA");
    // The 2 left by the first equation shows that c was not touched; rows that do reach c give it
    // another value.
    QTest::addColumn<double>("storedC");
    // After 1, -3, 2 was solved.
    QTest::newRow("text of a is 0: refused before any conversion") << "0" << "" << "" << 1.0 << 2.0;
    // The text "00" is not "0", so it passes the refusal and c is read as well.
    QTest::newRow("a reads as 0") << "00" << "5" << "7" << 0.0 << 7.0;
    QTest::newRow("a narrows to 0") << "1e-40" << "5" << "7" << 0.0 << 7.0;
    QTest::newRow("0 with spaces, c empty") << " 0" << "1" << "" << 0.0 << 2.0;
    QTest::newRow("00 with b empty") << "00" << "" << "" << 0.0 << 2.0;
    QTest::newRow("a is Fehler") << kMark << "1" << "1" << 1.0 << 2.0;
    QTest::newRow("a overflows before b is read") << "1e39" << "abc" << "1" << 1.0 << 2.0;
    // The inputs are stored before the calculation fails, so c is 0 and no longer 2. The square of
    // b is about 7.29e38, and even a quarter of it exceeds the largest six-byte real, about
    // 1.7e38.
    QTest::newRow("D overflows") << "1" << "27000000000000000000" << "0" << 1.0 << 0.0;
    QTest::newRow("two roots") << "1" << "-5" << "6" << 1.0 << 6.0;
  }
  void valuesStoredBeforeACommandStops() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    QFETCH(double, storedA);
    QFETCH(double, storedC);
    // Lives across both clicks. What it saw is not compared, because some rows open a box and
    // others do not.
    ModalBoxAnswerer answerer;
    Type("1", "-3", "2");
    Click(ButtonNamed(form, "Button1"));
    // Makes sure the old values are in place. For 1, -3, 2: 1.5 * 1.5 - 2 = 0.25, and 1.5 plus and
    // minus 0.5 gives 2 and 1.
    QCOMPARE(Results(), kFirstResults);
    Type(a, b, c);
    Click(ButtonNamed(form, "Button1"));
    // QCOMPARE allows doubles a relative tolerance, which for an expected 0.0 accepts nothing but
    // zero.
    QCOMPARE(Stored(form->Values().a), storedA);
    QCOMPARE(Stored(form->Values().c), storedC);
    // The window goes on working.
    QVERIFY(form->isEnabled() && form->isVisible());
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
    // The text "0" is refused before b and c are read, so these may stay empty.
    Type("0", "", "");
    Click(ButtonNamed(form, "Button1"));
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(EditNamed(form, "Edit1")->text(), kMark);
  }

  void newCalculationEmptiesEverything() {
    ModalBoxAnswerer answerer;
    // Solves first, so that there are results and stored values to empty.
    Type("1", "-3", "2");
    Click(ButtonNamed(form, "Button1"));
    Click(ButtonNamed(form, "Button2"));
    for (TEdit* edit : {EditNamed(form, "Edit1"), EditNamed(form, "Edit2"), EditNamed(form, "Edit3")}) QVERIFY(edit->text().isEmpty());
    QCOMPARE(Results(), QStringList({"", "", "", ""}));
    // An emptied label must also shrink to the extent of an empty text, not keep the size of its
    // old result.
    for (TLabel* label : {LabelNamed(form, "Label12"), LabelNamed(form, "Label13"), LabelNamed(form, "Label14"), LabelNamed(form, "Label15")})
      QCOMPARE(label->size(), TLabel::TextExtent(label->font(), ""));
    for (const Real6* value : {&form->Values().a, &form->Values().b, &form->Values().c, &form->Values().p,
                               &form->Values().q, &form->Values().D})
      QCOMPARE(Stored(*value), 0.0);

    // Then "Lösung" with every field empty fails on the empty a.
    Click(ButtonNamed(form, "Button1"));
    // The one answerer watched all three clicks, so a count of 1 also shows that solving and
    // emptying opened no box.
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].text, NotANumber(""));
  }

};

// Supplies main, which creates the Application object before the tests run and returns the number
// of failures.
VELMOR_UI_TEST_MAIN(CommandsTest)
#include "commands_test.moc"
