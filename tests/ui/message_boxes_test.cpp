// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The hint box (geometry from its formulas, ways of closing), the error box (text, caption,
// full-stop rule) and the text of the last-resort box.
#include <QClipboard>
#include <QScreen>
#include <QScrollBar>
#include <QtMath>
#include <QTest>
#include <new>
#include <stdexcept>

#include "core/exceptions.h"
#include "core/texts.h"
#include "ui/qt/error_box.h"
#include "os/system.h"
#include "ui/last_resort.h"
#include "ui/qt/last_resort_box.h"
#include "ui/qt/qt_platform.h"
#include "ui/scaling.h"
#include "ui/qt/t_message_form.h"
#include "ui_test_support.h"

using namespace velmor;
using test::ModalBoxAnswerer;

namespace {

QSize ScreenSize() { return QGuiApplication::primaryScreen()->geometry().size(); }

}  // namespace

// A modal box runs its own event loop and keeps its caller waiting, so each test that shows one
// sets up a ModalBoxAnswerer first. Its handler runs while the box is up; the `seen` list keeps
// what was shown for checks after the call has returned. A handler must get its box closed, or the
// showing call would not come back.
class MessageBoxesTest : public QObject {
  Q_OBJECT

 private slots:
  // The expected geometry is worked out here a second time from the font and the screen,
  // independently of the form. A change to the box's formulas therefore has to be made in both
  // places.
  void hintBoxIsBuiltFromItsFontsMeasures() {
    const QString text = ToQString(command_texts::kZeroAText);
    TMessageForm form(text);
    const QFont font = QApplication::font("QMessageBox");
    QCOMPARE(form.font(), font);
    const QFontMetrics metrics(font);
    // The average width is the advance of all 52 letters divided by 52 in whole numbers, so 370
    // pixels give 7, not 7.1. The form has to truncate in the same way for the label position to
    // match to the pixel.
    const int avgW = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52;
    const int avgH = metrics.height();
    // The rectangle limits the width to half the screen, while its height of 10000 leaves room for
    // the wrapped lines. The flags must match those the box measures with, or the sizes would
    // differ for texts that wrap or hold tabs.
    const QSize textSize =
        metrics.boundingRect(QRect(0, 0, ScreenSize().width() / 2, 10000), Qt::TextWordWrap | Qt::TextExpandTabs, text).size();
    const MessageFormGeometry& g = form.Geometry();
    // The label starts two average widths from the left and one font height from the top: with
    // avgW 7 and avgH 16, 8 * 7 / 4 gives 14 and 8 * 16 / 8 gives 16. Both divisions come out
    // even, so rounding plays no part in these margins.
    QCOMPARE(ToQRect(g.label), QRect(MulDiv(8, avgW, 4), MulDiv(8, avgH, 8), textSize.width(), textSize.height()));

    QCOMPARE(form.Message->geometry(), ToQRect(g.label));
    QCOMPARE(form.OK->geometry(), ToQRect(g.button));
    QCOMPARE(form.OK->text(), ToQString(box_texts::kOk));
    QVERIFY(form.OK->isDefault());
    QCOMPARE(form.windowTitle(), Application->Title());
    QCOMPARE(form.Message->textFormat(), Qt::PlainText);
    QVERIFY(!(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    ModalBoxAnswerer answerer([&](QWidget* box) {
      // Centred on the screen, not on any window, and of the computed size.
      QCOMPARE(box->frameGeometry().topLeft(), ToQPoint(g.outerTopLeft));
      QCOMPARE(box->size(), ToQSize(g.client));
      QCOMPARE(QApplication::focusWidget(), form.OK);
      test::ClickOk(box);
    });
    form.ShowModal();
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(answerer.seen.size(), 1);
  }

  // The 200 repeats make 1000 characters with a space after every fourth letter, which must fill
  // more than three lines. The box's client height has to grow along with the label's.
  void longTextWrapsAtHalfTheScreen() {
    const int half = ScreenSize().width() / 2;
    TMessageForm oneLine(QStringLiteral("kurz"));
    TMessageForm words(QString("Wort ").repeated(200));
    QVERIFY(words.Geometry().label.width <= half);
    QVERIFY(words.Geometry().label.height > 3 * oneLine.Geometry().label.height);
    QVERIFY(words.Geometry().client.height > oneLine.Geometry().client.height);

    // A single word wider than the limit is not broken: it widens the box.
    TMessageForm oneWord(QString(300, QLatin1Char('x')));
    QVERIFY(oneWord.Geometry().label.width > half);
    QCOMPARE(oneWord.Geometry().label.height, oneLine.Geometry().label.height);
  }

  // Keypad Enter arrives with KeypadModifier set and still closes the box, so that flag must not
  // count as a held modifier. Shift, Ctrl and Alt do count: with one of them, Enter no longer
  // closes the box, and the same holds for Esc with Shift or Ctrl.
  void waysToCloseTheHintBox_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
    QTest::newRow("Alt+Enter") << int(Qt::Key_Return) << int(Qt::AltModifier) << false;
    QTest::newRow("Shift+Esc") << int(Qt::Key_Escape) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Esc") << int(Qt::Key_Escape) << int(Qt::ControlModifier) << false;
    QTest::newRow("a letter") << int(Qt::Key_X) << int(Qt::NoModifier) << false;
  }
  void waysToCloseTheHintBox() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, closes);
    TMessageForm form(QStringLiteral("Hinweis"));
    bool stayedOpen = false;
    ModalBoxAnswerer answerer([&](QWidget* box) {
      // The key goes to whichever widget has the focus, as a real key press would, and not
      // straight to the box. It therefore takes the same route through the focused button and the
      // dialog as a user's key.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
      stayedOpen = box->isVisible();
      // A key that leaves the box open would keep ShowModal waiting, so the box is closed by hand
      // here. That path ends in Rejected, which is what the last check expects for the rows that
      // do not close.
      if (stayedOpen) box->close();
    });
    form.ShowModal();
    QCOMPARE(stayedOpen, !closes);
    // Plain Esc counts as Accepted, like Enter and Space, whereas a QDialog left to itself rejects
    // on Esc. The result thus tells a key that closed the box from the close() in the handler.
    QCOMPARE(form.result(), closes ? int(QDialog::Accepted) : int(QDialog::Rejected));
  }

  void closeButtonGivesCancel() {
    TMessageForm form(QStringLiteral("Hinweis"));
    ModalBoxAnswerer answerer([](QWidget* box) { box->close(); });
    form.ShowModal();
    QCOMPARE(form.result(), int(QDialog::Rejected));
  }

  // Whether the other window is blocked has to be noted inside the handler, since the modal window
  // is gone once ShowMessage returns. The last check makes sure that no modal widget is left
  // behind.
  void showMessageReturnsAfterTheBoxAndDisablesTheWindows() {
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    bool otherBlocked = false;
    ModalBoxAnswerer answerer([&](QWidget* box) {
      otherBlocked = BlockedByModalBox(&other);
      test::ClickOk(box);
    });
    ShowMessage(command_texts::kZeroAStored);
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].text, ToQString(command_texts::kZeroAStored));
    QVERIFY(otherBlocked);
    QVERIFY(!QApplication::activeModalWidget());
  }

  // Each box is a dialog of the window it blocks (transient for it), so that the window
  // manager keeps it in front of that window and minimises it only together with it.
  void boxesAreDialogsOfTheShownWindow_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("hint box") << "hint";
    QTest::newRow("error box") << "error";
    QTest::newRow("last-resort box") << "last resort";
  }
  // None of the three calls is told which window to belong to; they have to find the active one
  // themselves. That is why the window must be active before a box is shown. Parent and flags are
  // copied while the box is up and compared after it has closed.
  void boxesAreDialogsOfTheShownWindow() {
    QFETCH(QString, kind);
    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWindow* transientParent = nullptr;
    Qt::WindowFlags flags;
    ModalBoxAnswerer answerer([&](QWidget* box) {
      transientParent = box->windowHandle()->transientParent();
      flags = box->windowFlags();
      test::ClickOk(box);
    });
    if (kind == QLatin1String("hint"))
      ShowMessage(command_texts::kZeroAText);
    else if (kind == QLatin1String("error"))
      Application->ShowException(Exception("Division durch Null"));
    else
      ShowLastResortBox("Exception E im Modul m bei 00000000.\n");
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(transientParent, window.windowHandle());
    // The mask strips the hint bits, such as those for title and close button, and leaves the
    // window type alone. Without it, a dialog with a title bar would not compare equal to
    // Qt::Dialog.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
  }

  // The rows fit one comparison: a stop is added when the last character sorts after the full
  // stop. The slash, 0x2F, comes directly after the stop, 0x2E, and gets one; hyphen, comma,
  // parenthesis, quote, exclamation mark and blank come before it and do not. Hence also the
  // odd-looking "Warum?." and "Fehler:.". An empty message stays empty.
  void errorBoxAppliesTheFullStopRule_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Division durch Null" << "Division durch Null.";
    QTest::newRow("digit") << "Externe Exception 1" << "Externe Exception 1.";
    QTest::newRow("question mark") << "Warum?" << "Warum?.";
    QTest::newRow("colon") << "Fehler:" << "Fehler:.";
    QTest::newRow("slash") << "a/" << "a/.";
    QTest::newRow("full stop") << "Schluss." << "Schluss.";
    QTest::newRow("exclamation") << "Achtung!" << "Achtung!";
    QTest::newRow("parenthesis") << "(intern)" << "(intern)";
    QTest::newRow("comma") << "a," << "a,";
    QTest::newRow("hyphen") << "a-" << "a-";
    QTest::newRow("blank") << "a " << "a ";
    QTest::newRow("quote") << "'x'" << "'x'";
    QTest::newRow("umlaut") << "Größe ß" << "Größe ß.";
    QTest::newRow("empty") << "" << "";
  }
  // The message is passed as UTF-8, so the row ending in ß ends in a two-byte sequence and still
  // has to count as ending in a letter.
  void errorBoxAppliesTheFullStopRule() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    ModalBoxAnswerer answerer;
    Application->ShowException(Exception(message.toStdString()));
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].objectName, QStringLiteral("ErrorBox"));
    QCOMPARE(answerer.seen[0].text, shown);
    QCOMPARE(answerer.seen[0].caption, Application->Title());
    QCOMPARE(answerer.seen[0].icon, QMessageBox::Critical);
    QCOMPARE(answerer.seen[0].modality, Qt::ApplicationModal);
  }

  // A long message is readable whole, however long its words: on this 800 × 800 screen the
  // longest one (4061 characters in a field) fits without scrolling.
  void errorBoxShowsAllOfALongText_data() {
    // ANFANG and ENDE take 10 characters, hence 4061 - 10 fillers. The row of words grows by 5
    // from 6 and stops at 4061; left(4057) then cuts the last "Wort" off but keeps the space
    // before it, so ENDE stands as a word of its own and the total is 4061 again.
    QTest::addColumn<QString>("field");
    const QString start = QStringLiteral("ANFANG");
    const QString end = QStringLiteral("ENDE");
    QTest::newRow("a word of 210") << start + QString(200, QLatin1Char('x')) + end;
    QTest::newRow("a word of 4061") << start + QString(4061 - 10, QLatin1Char('x')) + end;
    QString words = start;
    while (words.size() < 4061 - 4) words += QStringLiteral(" Wort");
    QTest::newRow("words, 4061 in all") << words.left(4061 - 4) + end;
    QTest::newRow("line breaks and a tab") << start + QStringLiteral("\n") + QString(3000, QLatin1Char('x')) + QStringLiteral("\n\t") + end;
  }
  void errorBoxShowsAllOfALongText() {
    QFETCH(QString, field);
    const QString message = QString::fromStdString(ComposeMessage(messages::kInvalidFloat, field.toStdString()));
    // With the wording seen in errorBoxShowsMarkupAsTyped, two quotes and 33 further characters
    // surround the field, so 4061 characters make a message of exactly 4096. The stop that the box
    // adds comes on top of that.
    QVERIFY(message.size() <= 4096);
    const int endAt = 1 + int(field.size()) - 4;  // "ENDE" after the opening quote
    // Each flag starts with the value that fails its check. If the box that appears is not a
    // TErrorBox, the cast gives null, the flags stay as they are and the test fails; the click
    // below the cast closes the box in either case.
    bool onScreen = false, noWiderThanItsText = false, scrolls = true, startInView = false, endInView = false, lastInView = false;
    ModalBoxAnswerer answerer([&](QWidget* widget) {
      if (auto* box = qobject_cast<TErrorBox*>(widget)) {
        const int length = int(box->Message->text().size());
        onScreen = QGuiApplication::primaryScreen()->availableGeometry().contains(box->frameGeometry());
        noWiderThanItsText = box->Message->LaidOutSize(box->Message->width()).width() <= box->Message->width();
        scrolls = box->TextArea->verticalScrollBar()->isVisible();
        // Character 0 is the opening quote, so 0 to 7 covers it and ANFANG. For a field of 210,
        // endAt is 207, and the five characters from there are ENDE and the closing quote.
        startInView = test::CharactersInView(box, 0, 7);
        endInView = test::CharactersInView(box, endAt, endAt + 5);
        lastInView = test::CharactersInView(box, length - 5, length);
      }
      test::ClickOk(widget);
    });
    Application->ShowException(Exception(message.toStdString()));
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].text, message + ".");
    QVERIFY(onScreen);
    QVERIFY(noWiderThanItsText);
    QVERIFY(!scrolls);
    QVERIFY(startInView);
    QVERIFY(endInView);
    QVERIFY(lastInView);
  }

  // The boxes are built directly with a free area of 800 × 800 and never shown, so the layout must
  // be complete after construction. The width is rounded up because a fractional advance cut down
  // to whole pixels would leave too little room for the line.
  void errorBoxKeepsOrdinaryTextsOnOneLine() {
    TErrorBox box(Application->Title(), QStringLiteral("Überlauf bei Fließkommaoperation."), QRect(0, 0, 800, 800), QSize(0, 0));
    const QFontMetricsF metrics(box.Message->font());
    QCOMPARE(box.Message->width(), qCeil(metrics.horizontalAdvance(box.Message->text())));
    // A width of 1 << 20 pixels is far more than this text needs, so it gives the height without
    // wrapping. The text area being as large as the message means that nothing is left to scroll.
    QCOMPARE(box.Message->height(), box.Message->LaidOutSize(1 << 20).height());
    QVERIFY(box.Message->height() < 2 * metrics.height());
    QCOMPARE(box.TextArea->size(), box.Message->size());
    // A long text of words wraps at spaces, at the wrap width, and the box grows in height.
    TErrorBox words(Application->Title(), QString("Wort ").repeated(100), QRect(0, 0, 800, 800), QSize(0, 0));
    QVERIFY(words.Message->width() <= 500);
    QVERIFY(words.Message->height() > 5 * metrics.height());
    QVERIFY(words.height() > box.height());
    // Centred in the free area.
    QCOMPARE(box.pos(), QPoint((800 - box.width()) / 2, (800 - box.height()) / 2));
  }

  void errorBoxShowsMarkupAsTyped() {
    const QString typed = QStringLiteral("'<b>1</b>&amp;<br>2' ist kein gültiger Fließkommawert.");
    TErrorBox box(Application->Title(), typed, QRect(0, 0, 800, 800), QSize(0, 0));
    QCOMPARE(box.Message->text(), typed);
    QCOMPARE(box.Message->textFormat(), Qt::PlainText);
    // What is laid out is the literal text: as wide as the characters as typed.
    QCOMPARE(box.Message->NaturalWidth(), qCeil(QFontMetricsF(box.Message->font()).horizontalAdvance(typed)));
  }

  // Nothing is selected before Ctrl+C, so the whole text must be copied, including the stop that
  // the message itself lacks. The close() is for the case that Esc leaves the box open, as
  // ShowException would then not return.
  void errorBoxCopiesItsText() {
    ModalBoxAnswerer answerer([](QWidget* box) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      if (box->isVisible()) box->close();
    });
    Application->ShowException(Exception("Division durch Null"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Division durch Null."));
  }

  // The stop rule differs from the error box's: a stop follows unless the message is empty or
  // already ends in one, so "Halt!" becomes "Halt!.". The address is padded to eight upper-case
  // hex digits, 0x1ABCD giving 0001ABCD.
  void lastResortText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");
    const QString head = "Exception EConvertError im Modul velmor bei 0001ABCD.\n";
    QTest::newRow("letter") << "Ressource TForm1 nicht gefunden" << head + "Ressource TForm1 nicht gefunden.";
    QTest::newRow("exclamation gets a stop too") << "Halt!" << head + "Halt!.";
    QTest::newRow("parenthesis gets a stop too") << "(x)" << head + "(x).";
    QTest::newRow("full stop") << "Ende." << head + "Ende.";
    QTest::newRow("empty") << "" << head;
    QTest::newRow("a pattern stays text") << "%s %p %x" << head + "%s %p %x.";
  }
  void lastResortText() {
    QFETCH(QString, message);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(LastResortText("EConvertError", "velmor", 0x1ABCD, message.toStdString())), expected);
  }

  // The limit covers the heading too: "Exception E im Modul m bei 00000000." and its line break
  // take 37 characters, which leaves 987 of the message. With ü, two bytes each, the same cut
  // keeps 2011 bytes. The closing stop falls victim to the cut, so the text ends in ü.
  void lastResortTextIsCutAfter1024Characters() {
    const QString cut = QString::fromStdString(LastResortText("E", "m", 0, std::string(3000, 'x')));
    QCOMPARE(cut.size(), 1024);
    // Characters, not bytes: a cut never splits an umlaut.
    std::string umlauts;
    for (int i = 0; i < 1500; ++i) umlauts += "ü";
    const std::string cutUmlauts = LastResortText("E", "m", 0, umlauts);
    QCOMPARE(QString::fromStdString(cutUmlauts).size(), 1024);
    QVERIFY(QString::fromStdString(cutUmlauts).endsWith(QStringLiteral("ü")));
  }

  // LastResortTextForCurrentFailure takes no argument and relies on the exception being handled,
  // so it has to be called inside the catch block. The throw stands in this test's own executable,
  // which is why the report names message_boxes_test and not a library.
  void lastResortLocatesTheRaisingModule() {
    const os::CodeModule inQt = os::ModuleOfAddress(reinterpret_cast<const void*>(&qVersion));
    QVERIFY2(QString::fromStdString(inQt.fileName).startsWith("libQt6Core.so"), inQt.fileName.c_str());
    try {
      throw EOverflow();
    } catch (...) {
      const QString text = QString::fromStdString(LastResortTextForCurrentFailure());
      QVERIFY2(text.startsWith("Exception EOverflow im Modul message_boxes_test bei "), qPrintable(text));
      QVERIFY(text.endsWith("\nÜberlauf bei Fließkommaoperation."));
    }
  }

  void lastResortBoxCaption() {
    ModalBoxAnswerer answerer;
    ShowLastResortBox("Exception E im Modul m bei 00000000.\n");
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].caption, ToQString(box_texts::kLastResortCaption));
    QCOMPARE(answerer.seen[0].icon, QMessageBox::Critical);
  }

 private:
  // The answer is derived from the current modal window, so it holds just while a box is up. The
  // modality must be ApplicationModal, because a window-modal box would leave unrelated windows
  // usable.
  static bool BlockedByModalBox(QWidget* window) {
    // A window under a modal box takes no input: Qt reports it as blocked.
    return window->windowHandle() && QGuiApplication::modalWindow() &&
           QGuiApplication::modalWindow() != window->windowHandle() &&
           QGuiApplication::modalWindow()->modality() == Qt::ApplicationModal;
  }
};

VELMOR_UI_TEST_MAIN(MessageBoxesTest)
#include "message_boxes_test.moc"
