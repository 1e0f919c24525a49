// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: the title rule, the message guard, which failures are shown in
// which box, and re-reading the number settings on a change of settings.
#include <QTest>
#include <new>
#include <stdexcept>

#include "core/exceptions.h"
#include "text/number_settings.h"
#include "core/texts.h"
#include "ui/qt/qt_platform.h"
#include "ui_test_support.h"

using namespace velmor;
using test::ApplicationTitleFromPath;
using test::ModalBoxAnswerer;

namespace {

// An object whose handling of one event fails with whatever `fail` throws.
class FailingReceiver : public QObject {
 public:
  // Must be set before a User event arrives: calling an empty std::function throws
  // std::bad_function_call, which would test a different failure.
  std::function<void()> fail;
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) fail();
    return QObject::event(event);
  }
};

}  // namespace

class ApplicationTest : public QObject {
  Q_OBJECT

 private slots:
  // The name after the last slash is cut at its first dot; then the first character stays as it is
  // and the rest becomes lower case. A name starting with a dot is therefore cut to nothing. In
  // the long path, the slash, 250 letters and second slash use 252 of the 255 characters, so ABC
  // is left and becomes "Abc".
  void titleFromTheExecutablesPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/usr/bin/velmor" << "velmor";
    QTest::newRow("upper case") << "/opt/VELMOR.EXE" << "Velmor";
    QTest::newRow("lower case") << "velmor.exe" << "velmor";
    QTest::newRow("cut at the first dot") << "/home/u/velmor.old.exe" << "velmor";
    QTest::newRow("dots in folders do not count") << "/a.b/c.d/Velmor" << "Velmor";
    QTest::newRow("mixed case") << "/x/VelMor2" << "Velmor2";
    QTest::newRow("first character stays lower") << "/x/vELMOR" << "velmor";
    QTest::newRow("umlauts") << "/x/ÄRGERLICH.bin" << "Ärgerlich";
    QTest::newRow("backslash is no separator") << "/x/A\\B" << "A\\b";
    QTest::newRow("hidden file") << "/x/.velmor" << "";
    QTest::newRow("folder only") << "/x/" << "";
    // The system reports at most 255 characters of the path.
    QTest::newRow("long path") << "/" + QString(250, 'd') + "/ABCDEFGH" << "Abc";
  }
  void titleFromTheExecutablesPath() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitleFromPath(path), title);
  }

  void titleIsTheProgramsName() {
    QCOMPARE(Application->Title(), QStringLiteral("application_test"));
    QCOMPARE(QCoreApplication::applicationName(), Application->Title());
  }

  // The kinds select the throw in the test below. std::bad_alloc is not one of the program's own
  // exceptions, yet it gets the ordinary error box with the program's text. std::runtime_error
  // goes to the last-resort box; its expected text stays empty here because the report contains an
  // address, so the test checks its beginning and end instead.
  void guardShowsAFailureAndTheLoopGoesOn_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::newRow("conversion") << 0 << "ErrorBox" << ToQString(ApplyFullStopRule(ComposeMessage(messages::kInvalidFloat, "x")));
    QTest::newRow("overflow") << 1 << "ErrorBox" << ToQString(ApplyFullStopRule(std::string(messages::kOverflow)));
    QTest::newRow("abort is silent") << 2 << "" << "";
    QTest::newRow("memory exhausted") << 3 << "ErrorBox" << ToQString(ApplyFullStopRule(std::string(messages::kOutOfMemory)));
    QTest::newRow("no failure object") << 4 << "LastResortBox" << "";
  }
  void guardShowsAFailureAndTheLoopGoesOn() {
    QFETCH(int, kind);
    QFETCH(QString, box);
    QFETCH(QString, text);
    FailingReceiver receiver;
    receiver.fail = [kind] {
      switch (kind) {
        case 0: throw EConvertError(ComposeMessage(messages::kInvalidFloat, "x"));
        case 1: throw EOverflow();
        case 2: throw EAbort();
        case 3: throw std::bad_alloc();
        default: throw std::runtime_error("kaputt");
      }
    };
    ModalBoxAnswerer answerer;
    // Sent and posted events alike are handled inside the guard.
    QEvent sent(QEvent::User);
    // sendEvent runs the receiver before it returns, so this event may live on the stack. The
    // posted one belongs to Qt, which deletes it after delivery, and must come from the heap. It
    // is delivered in processEvents.
    QCoreApplication::sendEvent(&receiver, &sent);
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QCoreApplication::processEvents();

    if (box.isEmpty()) {
      QVERIFY(answerer.seen.isEmpty());
      return;
    }
    // One box for each of the two events: the second shows that the first failure neither left the
    // guard nor stopped later events from being handled.
    QCOMPARE(answerer.seen.size(), 2);
    QCOMPARE(answerer.seen[0].objectName, box);
    if (box == "LastResortBox") {
      QCOMPARE(answerer.seen[0].caption, ToQString(box_texts::kLastResortCaption));
      QVERIFY2(answerer.seen[0].text.startsWith("Exception std::runtime_error im Modul "), qPrintable(answerer.seen[0].text));
      QVERIFY(answerer.seen[0].text.endsWith("\nkaputt."));
    } else {
      QCOMPARE(answerer.seen[0].text, text);
      QCOMPARE(answerer.seen[0].caption, Application->Title());
    }
  }

  // The separator is a global, so it is first set to a character that the settings would not give;
  // finding "." afterwards proves that it was read again. sendEvent delivers at once, so no event
  // loop has to run before the check.
  void changeOfSettingsRereadsTheDecimalSymbol() {
    // The tests run under LC_ALL=C.UTF-8, whose decimal symbol is ".".
    DecimalSeparator = '#';
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(Application, &change);
    QCOMPARE(DecimalSeparator, '.');
  }
};

VELMOR_UI_TEST_MAIN(ApplicationTest)
#include "application_test.moc"
