// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard rules of the main window: where the focus starts and how it moves, what
// Enter and Esc do, and what is selected when a field is entered.
#include <QTest>

#include "text/number_settings.h"
#include "ui/qt/t_form1.h"
#include "core/texts.h"
#include "ui/qt/qt_platform.h"
#include "ui_test_support.h"

using namespace velmor;
using test::ButtonNamed;
using test::EditNamed;
using test::LabelNamed;

// Each test gets a new, active window with the focus in Edit1. Most tests set the focus or text
// directly, press keys on whatever control has the focus, and then read the focus, the selection
// or the result labels. Empty result labels serve as the sign that no calculation ran, so tests
// that rely on them first enter an equation that can be solved.
class KeyboardTest : public QObject {
  Q_OBJECT

 private:
  TForm1* form = nullptr;

  // Listed in tab order; the tab test indexes into it, so the order here is part of what is
  // tested.
  QList<QWidget*> TabStops() const {
    return {EditNamed(form, "Edit1"), EditNamed(form, "Edit2"), EditNamed(form, "Edit3"), ButtonNamed(form, "Button1"), ButtonNamed(form, "Button2"), ButtonNamed(form, "Button3")};
  }
  // Presses `key` on the focused control.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The target is looked up at each press, so a series of presses follows the focus. It needs an
    // active window, since otherwise there is no focus widget.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
  QStringList ResultTexts() const {
    return {LabelNamed(form, "Label12")->text(), LabelNamed(form, "Label13")->text(), LabelNamed(form, "Label14")->text(), LabelNamed(form, "Label15")->text()};
  }

 private slots:
  void initTestCase() { DecimalSeparator = '.'; }

  void init() {
    form = new TForm1;
    form->show();
    // Being shown is not enough here: the application has a focus widget only while one of its
    // windows is active.
    QApplication::setActiveWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
  }
  void cleanup() { delete form; }

  void focusStartsInTheFirstFieldWithNothingSelected() {
    QCOMPARE(QApplication::focusWidget(), EditNamed(form, "Edit1"));
    QVERIFY(!EditNamed(form, "Edit1")->hasSelectedText());
    for (TEdit* edit : {EditNamed(form, "Edit1"), EditNamed(form, "Edit2"), EditNamed(form, "Edit3")}) QVERIFY(edit->text().isEmpty());
    for (const QString& text : ResultTexts()) QVERIFY(text.isEmpty());
  }

  void tabAndShiftTabCycleTheSixControls() {
    const QList<QWidget*> stops = TabStops();
    // Step 1 reaches Edit2, step 5 Button3, and step 6 wraps to index 0, Edit1.
    for (int i = 1; i <= 6; ++i) {
      Press(Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), stops[i % 6]);
    }
    // The focus is back on Edit1, so the first step backwards wraps to Button3; the loop then goes
    // from index 4 down to 0.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), ButtonNamed(form, "Button3"));
    for (int i = 4; i >= 0; --i) {
      Press(Qt::Key_Backtab, Qt::ShiftModifier);
      QCOMPARE(QApplication::focusWidget(), stops[i]);
    }
  }

  void ctrlTabDoesNothing() {
    Press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), EditNamed(form, "Edit1"));
    // Repeated on a button, because fields and buttons handle keys separately.
    ButtonNamed(form, "Button1")->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), ButtonNamed(form, "Button1"));
  }

  void arrowsMoveTheFocusBetweenButtonsAndWrap() {
    // Button3 is the last stop, so Down has to wrap to the first field.
    ButtonNamed(form, "Button3")->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), EditNamed(form, "Edit1"));
    ButtonNamed(form, "Button1")->setFocus(Qt::TabFocusReason);
    // Up from the first button leaves the buttons and lands in the field before it.
    Press(Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), EditNamed(form, "Edit3"));
    ButtonNamed(form, "Button1")->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), ButtonNamed(form, "Button2"));
    Press(Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), ButtonNamed(form, "Button1"));
  }

  void arrowsInAFieldMoveTheCaret() {
    QTest::keyClicks(EditNamed(form, "Edit1"), "123");
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Up}) {
      // Position 2 of "123" has room on both sides, so a caret that did not move, or moved the
      // wrong way, is noticed. It is set again for each key.
      EditNamed(form, "Edit1")->setCursorPosition(2);
      Press(key);
      QCOMPARE(QApplication::focusWidget(), EditNamed(form, "Edit1"));
      QCOMPARE(EditNamed(form, "Edit1")->cursorPosition(), 1);
    }
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down}) {
      EditNamed(form, "Edit1")->setCursorPosition(2);
      Press(key);
      QCOMPARE(QApplication::focusWidget(), EditNamed(form, "Edit1"));
      QCOMPARE(EditNamed(form, "Edit1")->cursorPosition(), 3);
    }
  }

  void aFocusedButtonIsDrawnAsDefault() {
    // With the focus in a field no button may be the default one.
    QVERIFY(!ButtonNamed(form, "Button1")->isDefault() && !ButtonNamed(form, "Button2")->isDefault() && !ButtonNamed(form, "Button3")->isDefault());
    // Three tabs lead from Edit1 over Edit2 and Edit3 to Button1.
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    QVERIFY(ButtonNamed(form, "Button1")->isDefault());
    Press(Qt::Key_Tab);
    QVERIFY(!ButtonNamed(form, "Button1")->isDefault());
    QVERIFY(ButtonNamed(form, "Button2")->isDefault());
    // Two more tabs pass Button3 and wrap to Edit1, where Button3 must have lost the mark again.
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), EditNamed(form, "Edit1"));
    QVERIFY(!ButtonNamed(form, "Button3")->isDefault());
  }

  void enterInAFieldAndEscapeRunNothing() {
    // An equation with two roots, so that a calculation started by mistake would fill the labels.
    EditNamed(form, "Edit1")->setText("1");
    EditNamed(form, "Edit2")->setText("-3");
    EditNamed(form, "Edit3")->setText("2");
    for (QWidget* stop : TabStops()) {
      stop->setFocus(Qt::TabFocusReason);
      Press(Qt::Key_Escape);
      // Enter is pressed in the fields only, because on a focused button it is a click.
      if (qobject_cast<TEdit*>(stop)) {
        Press(Qt::Key_Return);
        // The Enter key of the number pad has its own key code and is tried separately.
        Press(Qt::Key_Enter, Qt::KeypadModifier);
      }
    }
    for (const QString& text : ResultTexts()) QVERIFY(text.isEmpty());
    // The kept text shows that the fields were not emptied, and the visible window that the
    // program was not ended.
    QCOMPARE(EditNamed(form, "Edit1")->text(), QStringLiteral("1"));
    QVERIFY(form->isVisible());
  }

  // No text has an access key, so Alt+letter selects nothing and runs nothing; the letter
  // is not typed either, in a field with a selection or at its caret.
  void altLetterInAFieldTypesAndRunsNothing_data() {
    QTest::addColumn<bool>("entered");
    QTest::newRow("caret after the text") << false;
    QTest::newRow("text selected on entry") << true;
  }
  void altLetterInAFieldTypesAndRunsNothing() {
    QFETCH(bool, entered);
    EditNamed(form, "Edit1")->setText("1");
    EditNamed(form, "Edit2")->setText("-3");
    EditNamed(form, "Edit3")->setText("2");
    // The focus reason decides the selection: arriving by Tab selects the text, arriving by mouse
    // does not.
    EditNamed(form, "Edit3")->setFocus(entered ? Qt::TabFocusReason : Qt::MouseFocusReason);
    if (!entered) EditNamed(form, "Edit3")->setCursorPosition(1);
    // Confirms the starting state, so that the two rows really test different cases.
    QCOMPARE(EditNamed(form, "Edit3")->hasSelectedText(), entered);
    // The first letters of the buttons' and captions' words, a digit, and Alt+Shift.
    for (Qt::Key key : {Qt::Key_L, Qt::Key_N, Qt::Key_E, Qt::Key_O, Qt::Key_R, Qt::Key_A, Qt::Key_1})
      Press(key, Qt::AltModifier);
    Press(Qt::Key_E, Qt::AltModifier | Qt::ShiftModifier);
    // With the text selected, a typed letter would replace the "2"; at the caret it would be added
    // after it. Both would show here.
    QCOMPARE(EditNamed(form, "Edit3")->text(), QStringLiteral("2"));
    QCOMPARE(QApplication::focusWidget(), EditNamed(form, "Edit3"));
    for (const QString& text : ResultTexts()) QVERIFY(text.isEmpty());
    QVERIFY(form->isVisible());
    // Plain typing still goes in, and so does a character made with Ctrl+Alt (AltGr on
    // keyboards that report it so, "@" on a German one).
    EditNamed(form, "Edit3")->setCursorPosition(1);
    // Setting the caret has dropped any selection, so the 5 is appended and does not replace: "2"
    // becomes "25", then "25@".
    Press(Qt::Key_5);
    // The text is passed explicitly, as a keyboard layout would deliver it with this key
    // combination.
    QTest::sendKeyEvent(QTest::Click, EditNamed(form, "Edit3"), Qt::Key_At, QStringLiteral("@"),
                        Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(EditNamed(form, "Edit3")->text(), QStringLiteral("25@"));
  }

  void plainEnterOrSpaceOnAButtonClicksIt() {
    EditNamed(form, "Edit1")->setText("1");
    EditNamed(form, "Edit2")->setText("-3");
    EditNamed(form, "Edit3")->setText("2");
    ButtonNamed(form, "Button1")->setFocus(Qt::TabFocusReason);
    // The modified keys come first, while Label15 is still empty; after a plain Enter has filled
    // it, a wrong click would no longer show.
    for (Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
      Press(Qt::Key_Return, modifier);
      QVERIFY(LabelNamed(form, "Label15")->text().isEmpty());
    }
    Press(Qt::Key_Return);
    QCOMPARE(LabelNamed(form, "Label15")->text(), ToQString(command_texts::kTwoRoots));

    ButtonNamed(form, "Button2")->setFocus(Qt::TabFocusReason);
    // Space is tried on Button2, whose effect is visible because the press before left a result
    // and filled fields.
    Press(Qt::Key_Space);
    QVERIFY(LabelNamed(form, "Label15")->text().isEmpty());
    QVERIFY(EditNamed(form, "Edit1")->text().isEmpty());
  }

  void enteringAFieldByKeyboardSelectsAll() {
    EditNamed(form, "Edit2")->setText("12,5");
    Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), EditNamed(form, "Edit2"));
    QCOMPARE(EditNamed(form, "Edit2")->selectedText(), QStringLiteral("12,5"));
    // Typing replaces the selection, so the field holds "7" and not "12,57".
    QTest::keyClicks(EditNamed(form, "Edit2"), "7");
    QCOMPARE(EditNamed(form, "Edit2")->text(), QStringLiteral("7"));

    // Shift+Tab back into a field, and an arrow from a button into it, select as well.
    EditNamed(form, "Edit1")->setText("abc");
    // The focus is still in Edit2, so one step back enters Edit1.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(EditNamed(form, "Edit1")->selectedText(), QStringLiteral("abc"));
    EditNamed(form, "Edit3")->setText("xyz");
    ButtonNamed(form, "Button1")->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Up);
    QCOMPARE(EditNamed(form, "Edit3")->selectedText(), QStringLiteral("xyz"));
  }

  void reactivatingTheWindowSelectsTheFocusedField() {
    EditNamed(form, "Edit2")->setText("12");
    // A click places the caret without selecting, so the selection found at the end can come only
    // from the reactivation.
    QTest::mouseClick(EditNamed(form, "Edit2"), Qt::LeftButton, Qt::NoModifier, QPoint(4, EditNamed(form, "Edit2")->height() / 2));
    QVERIFY(!EditNamed(form, "Edit2")->hasSelectedText());
    // A second top-level window takes the activation away; as a local object it is gone when the
    // test ends.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    // Waits until the change has really happened, since otherwise the main window might never lose
    // the focus it is meant to regain.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QApplication::setActiveWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
    // The focus returns to the field that had it, and entering it this way selects it whole.
    QCOMPARE(QApplication::focusWidget(), EditNamed(form, "Edit2"));
    QCOMPARE(EditNamed(form, "Edit2")->selectedText(), QStringLiteral("12"));
  }

  void clickingIntoAFieldSelectsNothing() {
    EditNamed(form, "Edit3")->setText("4711");
    // Clicks 4 pixels from the left edge at half height, inside the field. The focus starts in
    // Edit1, so this click is also what enters Edit3.
    QTest::mouseClick(EditNamed(form, "Edit3"), Qt::LeftButton, Qt::NoModifier, QPoint(4, EditNamed(form, "Edit3")->height() / 2));
    QCOMPARE(QApplication::focusWidget(), EditNamed(form, "Edit3"));
    QVERIFY(!EditNamed(form, "Edit3")->hasSelectedText());
  }
};

// The Application object is created before the first window and deleted after the last test.
VELMOR_UI_TEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
