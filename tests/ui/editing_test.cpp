// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Typing and copying in the main window: the fields' context menu works on the user's
// selection, the keypad's decimal key types the decimal symbol, and the result texts can be
// selected with the mouse and copied without taking the focus.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <random>
#include <functional>

#include "text/number_settings.h"
#include "ui/qt/t_form1.h"
#include "core/texts.h"
#include "ui/qt/qt_platform.h"
#include "ui_test_support.h"

using namespace velmor;
using velmor::test::WithContextMenu;

namespace {

// The menu's entry whose caption, without access key and shortcut, is `caption`.
QAction* Entry(QMenu* menu, const QString& caption) {
  for (QAction* action : menu->actions()) {
    if (action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0) == caption) return action;
  }
  return nullptr;
}

// Chooses an entry with the mouse, as a user does: the menu closes, then the entry acts.
void Choose(QMenu* menu, const QString& caption) {
  QAction* action = Entry(menu, caption);
  if (!action || !action->isEnabled()) menu->close();
  QVERIFY2(action, qPrintable(caption));
  QVERIFY(action->isEnabled());
  QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
}

}  // namespace

class EditingTest : public QObject {
  Q_OBJECT

 private:
  TForm1* form = nullptr;

  QPoint Inside(QWidget* widget) const { return QPoint(4, widget->height() / 2); }

 private slots:
  void init() {
    DecimalSeparator = ',';
    form = new TForm1;
    form->show();
    QApplication::setActiveWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
  }
  void cleanup() {
    delete form;
    DecimalSeparator = '.';
  }

  // The standard entries of a field's menu (Qt's captions, in its German translation, which
  // the application object loads whatever the locale).
  void contextMenuActsOnTheUsersSelection_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Delete on a part") << "12345" << 3 << 2 << "" << "Löschen" << "123";
    QTest::newRow("Paste at the caret") << "99" << 2 << 0 << "45" << "Einfügen" << "9945";
    QTest::newRow("Paste over a part") << "1234" << 1 << 2 << "0" << "Einfügen" << "104";
    QTest::newRow("Cut a part") << "1,5" << 1 << 2 << "" << "Ausschneiden" << "1";
  }
  void contextMenuActsOnTheUsersSelection() {
    QFETCH(QString, text);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, clipboard);
    QFETCH(QString, entry);
    QFETCH(QString, expected);
    form->Edit2->setText(text);
    // Entered by the mouse, then selected by the user.
    QTest::mouseClick(form->Edit2, Qt::LeftButton, Qt::NoModifier, Inside(form->Edit2));
    if (selectionLength > 0)
      form->Edit2->setSelection(selectionStart, selectionLength);
    else
      form->Edit2->setCursorPosition(selectionStart);
    if (!clipboard.isEmpty()) QApplication::clipboard()->setText(clipboard);

    QVERIFY(WithContextMenu(form->Edit2, Inside(form->Edit2), [&](QMenu* menu) { Choose(menu, entry); }));
    QCOMPARE(form->Edit2->text(), expected);
    QCOMPARE(form->focusWidget(), form->Edit2);
  }

  // However keys, undo and redo and the commands' emptying of the field follow one another,
  // the caret stays inside the text, and a character typed lands at the caret. (Qt's own redo
  // can put the caret past the end; the next character typed was then preceded by a blank.)
  // A fixed pseudo-random walk over those steps, the same on every run.
  void caretStaysInsideTheTextAfterRedo() {
    std::mt19937 walk(20260102);
    TEdit* field = form->Edit2;
    field->setFocus(Qt::MouseFocusReason);
    QString steps;
    for (int step = 0; step < 4000; ++step) {
      switch (walk() % 10) {
        case 0:
        case 1: {
          const char digit = static_cast<char>('0' + walk() % 3);
          const QString before = field->text();
          const int at = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
          const int cut = static_cast<int>(field->selectedText().size());
          QTest::keyClick(field, digit);
          steps += QLatin1Char(digit);
          const QString expected = QString(before).replace(at, cut, QString(QLatin1Char(digit)));
          QVERIFY2(field->text() == expected,
                   qPrintable(QStringLiteral("'%1' typed into '%2' at %3 gave '%4' after ...%5")
                                  .arg(QLatin1Char(digit)).arg(before).arg(at).arg(field->text(), steps.right(120))));
          break;
        }
        case 2: QTest::keyClick(field, Qt::Key_Backspace); steps += "<BS>"; break;
        case 3: QTest::keyClick(field, Qt::Key_Delete); steps += "<Del>"; break;
        case 4: QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier); steps += "<S-Left>"; break;
        case 5: QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier); steps += "<C-Z>"; break;
        case 6: QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); steps += "<C-S-Z>"; break;
        case 7: QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier); steps += "<C-A>"; break;
        case 8: QTest::keyClick(field, Qt::Key_Home); steps += "<Home>"; break;
        case 9: field->SetText(""); steps += "<emptied>"; break;
      }
      QVERIFY2(field->cursorPosition() >= 0 && field->cursorPosition() <= field->text().size(),
               qPrintable(QStringLiteral("caret %1 in '%2' after ...%3")
                              .arg(field->cursorPosition())
                              .arg(field->text(), steps.right(120))));
      QVERIFY2(!field->hasSelectedText() ||
                   (field->selectionStart() >= 0 && field->selectionEnd() <= field->text().size()),
               qPrintable(QStringLiteral("selection %1..%2 in '%3' after ...%4")
                              .arg(field->selectionStart())
                              .arg(field->selectionEnd())
                              .arg(field->text(), steps.right(120))));
    }
  }

  void escapeFromTheMenuKeepsTheCaret() {
    form->Edit1->setText("1234");
    QTest::mouseClick(form->Edit1, Qt::LeftButton, Qt::NoModifier, Inside(form->Edit1));
    form->Edit1->setCursorPosition(2);
    QVERIFY(WithContextMenu(form->Edit1, Inside(form->Edit1),
                            [](QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); }));
    QVERIFY(!form->Edit1->hasSelectedText());
    // (The offscreen platform deactivates the window when the menu closes, which a desktop
    // does not; the keys go to the field directly.)
    QTest::keyClicks(form->Edit1, "9");
    QCOMPARE(form->Edit1->text(), QStringLiteral("12934"));
  }

  void keypadDecimalKeyTypesTheDecimalSymbol_data() {
    QTest::addColumn<char>("separator");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("keyText");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");
    const int keypad = Qt::KeypadModifier;
    // Whatever the layout sends for the key, the field gets the decimal symbol.
    QTest::newRow("German, key sends '.'") << ',' << int(Qt::Key_Period) << "." << keypad << "2,5";
    QTest::newRow("German, key sends ','") << ',' << int(Qt::Key_Comma) << "," << keypad << "2,5";
    QTest::newRow("English, key sends ','") << '.' << int(Qt::Key_Comma) << "," << keypad << "2.5";
    QTest::newRow("English, key sends '.'") << '.' << int(Qt::Key_Period) << "." << keypad << "2.5";
    // The full stop of the main keyboard stays what it is.
    QTest::newRow("main keyboard '.'") << ',' << int(Qt::Key_Period) << "." << int(Qt::NoModifier) << "2.5";
  }
  void keypadDecimalKeyTypesTheDecimalSymbol() {
    QFETCH(char, separator);
    QFETCH(int, key);
    QFETCH(QString, keyText);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);
    DecimalSeparator = separator;
    for (TEdit* edit : {form->Edit1, form->Edit2, form->Edit3}) {
      edit->setFocus(Qt::TabFocusReason);
      QTest::keyClicks(edit, "2");
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(key), keyText, Qt::KeyboardModifiers(modifiers));
      QTest::keyClicks(edit, "5");
      QCOMPARE(edit->text(), expected);
    }
  }

  void keypadDecimalKeyReplacesTheSelectionAndIsReadBack() {
    form->Edit1->setText("1");
    form->Edit2->setText("-3");
    form->Edit3->setText("99");
    form->Edit3->setFocus(Qt::TabFocusReason);  // all selected
    QTest::keyClick(form->Edit3, Qt::Key_2, Qt::KeypadModifier);
    QTest::sendKeyEvent(QTest::Click, form->Edit3, Qt::Key_Period, QStringLiteral("."), Qt::KeypadModifier);
    QTest::keyClick(form->Edit3, Qt::Key_2, Qt::KeypadModifier);
    QTest::keyClick(form->Edit3, Qt::Key_5, Qt::KeypadModifier);
    QCOMPARE(form->Edit3->text(), QStringLiteral("2,25"));
    // Typed this way, the number is read under German settings: x² − 3x + 2,25 = (x − 1,5)².
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(form->Label15->text(), ToQString(command_texts::kDoubleRoot));
    QCOMPARE(form->Label13->text(), QStringLiteral("1,5000"));
  }

  void resultTextsAreSelectedWithTheMouseWithoutTakingTheFocus() {
    form->Label13->SetCaption("-1099511627778,0000");
    form->Label14->SetCaption("2,0000");
    form->Edit2->setText("abc");
    form->Edit2->setFocus(Qt::TabFocusReason);
    const Qt::FocusPolicy noFocus = Qt::NoFocus;
    for (TLabel* result : {form->Label12, form->Label13, form->Label14, form->Label15}) {
      QVERIFY(result->Selectable());
      QCOMPARE(result->focusPolicy(), noFocus);
    }
    // Captions stay plain text.
    QVERIFY(!form->Label9->Selectable());

    QTest::mouseDClick(form->Label13, Qt::LeftButton, Qt::NoModifier, QPoint(form->Label13->width() / 2, 6));
    QVERIFY(form->Label13->hasSelectedText());
    QCOMPARE(QApplication::focusWidget(), form->Edit2);
    // Ctrl+C, pressed where the focus is, copies the result's selection.
    QApplication::clipboard()->clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), form->Label13->selectedText());
    QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("1099511627778")));
    QCOMPARE(form->Edit2->text(), QStringLiteral("abc"));

    // Dragging across the whole text selects it all.
    QTest::mousePress(form->Label14, Qt::LeftButton, Qt::NoModifier, QPoint(0, 6));
    QTest::mouseMove(form->Label14, QPoint(form->Label14->width() - 1, 6));
    QTest::mouseRelease(form->Label14, Qt::LeftButton, Qt::NoModifier, QPoint(form->Label14->width() - 1, 6));
    QCOMPARE(form->Label14->selectedText(), QStringLiteral("2,0000"));
    // A new selection ends the one in the other result.
    QVERIFY(!form->Label13->hasSelectedText());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("2,0000"));

    // The tab order is unchanged: the labels are never visited.
    QCOMPARE(QApplication::focusWidget(), form->Edit2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->Edit3);
  }

  void theNewestSelectionIsTheOneCopied() {
    form->Label12->SetCaption("0,2500");
    form->Edit1->setText("4711");
    form->Edit1->setFocus(Qt::TabFocusReason);
    QTest::mouseDClick(form->Label12, Qt::LeftButton, Qt::NoModifier, QPoint(2, 6));
    QVERIFY(form->Label12->hasSelectedText());
    // Selecting in the field afterwards (here by keyboard) makes the field's text the copied one.
    QTest::keyClick(form->Edit1, Qt::Key_Home);
    QTest::keyClick(form->Edit1, Qt::Key_End, Qt::ShiftModifier);
    QVERIFY(!form->Label12->hasSelectedText());
    QTest::keyClick(form->Edit1, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("4711"));
    // And a click into a field ends a result's selection as well.
    QTest::mouseDClick(form->Label12, Qt::LeftButton, Qt::NoModifier, QPoint(2, 6));
    QVERIFY(form->Label12->hasSelectedText());
    QTest::mouseClick(form->Edit3, Qt::LeftButton, Qt::NoModifier, Inside(form->Edit3));
    QVERIFY(!form->Label12->hasSelectedText());
  }

  void resultContextMenuCopiesAndSelectsAll() {
    form->Label15->SetCaption(command_texts::kTwoRoots);
    form->Edit1->setFocus(Qt::TabFocusReason);
    QApplication::clipboard()->clear();
    QVERIFY(WithContextMenu(form->Label15, QPoint(2, 6), [](QMenu* menu) {
      // Nothing selected yet: nothing to copy.
      QVERIFY(!Entry(menu, QStringLiteral("Kopieren"))->isEnabled());
      Choose(menu, QStringLiteral("Alles auswählen"));
    }));
    QCOMPARE(form->Label15->selectedText(), ToQString(command_texts::kTwoRoots));
    QVERIFY(WithContextMenu(form->Label15, QPoint(2, 6),
                            [](QMenu* menu) { Choose(menu, QStringLiteral("Kopieren")); }));
    QCOMPARE(QApplication::clipboard()->text(), ToQString(command_texts::kTwoRoots));
    QCOMPARE(form->focusWidget(), form->Edit1);
  }
};

VELMOR_UI_TEST_MAIN(EditingTest)
#include "editing_test.moc"
