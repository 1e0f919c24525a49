// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: the title rule, the message guard, which failures are shown in
// which box, and re-reading the number settings on a change of settings.
#include <QTest>
#include <new>
#include <stdexcept>
#include <vector>

#include "core/exceptions.h"
#include "text/number_settings.h"
#include "core/texts.h"
#include "ui/qt/qt_platform.h"
#include "ui_test_support.h"

using namespace velmor;
using test::ModalBoxAnswerer;

namespace {

// An object whose handling of one event fails with whatever `fail` throws.
class FailingReceiver : public QObject {
 public:
  // Must be set before a QEvent::User arrives: calling an empty std::function throws
  // std::bad_function_call, which would then be the failure under test.
  std::function<void()> fail;
  bool event(QEvent* event) override {
    // Only QEvent::User fails, so other events the object receives pass to QObject as usual and
    // add no failure of their own.
    if (event->type() == QEvent::User) fail();
    return QObject::event(event);
  }
};

}  // namespace

// Qt Test runs each private slot as a test. A slot with the suffix _data runs first and fills the
// table, then its namesake runs once per row. The column names and types must match the QFETCH
// lines.
class ApplicationTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt's options that would place, size or mirror the window are dropped with their values;
  // every other argument stays, in its order.
  void windowOptionsAreDropped_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("none") << QStringList{"velmor"} << QStringList{"velmor"};
    QTest::newRow("geometry") << QStringList{"velmor", "-qwindowgeometry", "600x400+50+60"} << QStringList{"velmor"};
    QTest::newRow("two dashes, among others")
        << QStringList{"velmor", "-style", "Fusion", "--qwindowgeometry", "1x1", "-reverse", "x"}
        << QStringList{"velmor", "-style", "Fusion", "x"};
    QTest::newRow("X11 name") << QStringList{"velmor", "-geometry", "+0+0", "--reverse"} << QStringList{"velmor"};
    // The option stands last, so there is no value to take with it, and only the option itself
    // goes.
    QTest::newRow("value missing") << QStringList{"velmor", "-platform", "xcb", "-qwindowgeometry"}
                                   << QStringList{"velmor", "-platform", "xcb"};
    // The first "-reverse" goes as the value of "-qwindowgeometry", the second as an option in its
    // own right.
    QTest::newRow("a value that looks like one") << QStringList{"velmor", "-qwindowgeometry", "-reverse", "-reverse"}
                                                 << QStringList{"velmor"};
  }
  void windowOptionsAreDropped() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, kept);
    // Owns the bytes that argv points into, so it must outlive argv. The pointers are taken in a
    // second loop, once the vector has stopped growing.
    std::vector<QByteArray> storage;
    for (const QString& argument : arguments) storage.push_back(argument.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& argument : storage) argv.push_back(argument.data());
    // As in main's argv, a null pointer follows the last argument and is not counted in argc.
    argv.push_back(nullptr);
    int argc = static_cast<int>(arguments.size());
    DropWindowOptions(argc, argv.data());
    QStringList left;
    for (int i = 0; i < argc; ++i) left << QString::fromUtf8(argv[static_cast<std::size_t>(i)]);
    QCOMPARE(left, kept);
    // The terminating null must move up with the arguments, to the index of the reduced argc.
    QCOMPARE(argv[static_cast<std::size_t>(argc)], nullptr);
  }

  // In the long path, "/", 250 letters and "/" use up 252 of the 255 characters. Three remain for
  // the name, so "ABC" becomes "Abc".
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
    // The name's first dot is its first character, so nothing is left in front of it.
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
    // The expected title is the file name of this test's own executable, so renaming that target
    // breaks the test.
    QCOMPARE(Application->Title(), QStringLiteral("application_test"));
    QCOMPARE(QCoreApplication::applicationName(), Application->Title());
  }

  void guardShowsAFailureAndTheLoopGoesOn_data() {
    // `kind` picks the exception thrown in the test body. `box` is the object name of the expected
    // box, and an empty one means that no box may appear.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::newRow("conversion") << 0 << "ErrorBox" << ToQString(ApplyFullStopRule(ComposeMessage(messages::kInvalidFloat, "x")));
    QTest::newRow("overflow") << 1 << "ErrorBox" << ToQString(ApplyFullStopRule(std::string(messages::kOverflow)));
    QTest::newRow("abort is silent") << 2 << "" << "";
    QTest::newRow("memory exhausted") << 3 << "ErrorBox" << ToQString(ApplyFullStopRule(std::string(messages::kOutOfMemory)));
    // `text` stays empty because the last-resort box is checked by the start and end of its text
    // instead.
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
    // Created before the first event, since a modal box opens while the event is still being
    // delivered and would hold up the test there.
    ModalBoxAnswerer answerer;
    // Sent and posted events alike are handled inside the guard.
    QEvent sent(QEvent::User);
    // sendEvent delivers at once and leaves ownership with the caller, so the event may live on
    // the stack. postEvent takes ownership and deletes the event later, so that one needs new;
    // processEvents then delivers it.
    QCoreApplication::sendEvent(&receiver, &sent);
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QCoreApplication::processEvents();

    if (box.isEmpty()) {
      QVERIFY(answerer.seen.isEmpty());
      return;
    }
    // One box per event: the second shows that delivery went on after the first failure.
    QCOMPARE(answerer.seen.size(), 2);
    QCOMPARE(answerer.seen[0].objectName, box);
    if (box == "LastResortBox") {
      QCOMPARE(answerer.seen[0].caption, ToQString(box_texts::kLastResortCaption));
      // The module's name between these two parts is left unchecked; only the fixed start and the
      // exception's message with its added full stop are compared.
      QVERIFY2(answerer.seen[0].text.startsWith("Exception std::runtime_error im Modul "), qPrintable(answerer.seen[0].text));
      QVERIFY(answerer.seen[0].text.endsWith("\nkaputt."));
    } else {
      QCOMPARE(answerer.seen[0].text, text);
      QCOMPARE(answerer.seen[0].caption, Application->Title());
    }
  }

  void changeOfSettingsRereadsTheDecimalSymbol() {
    // The tests run under LC_ALL=C.UTF-8, whose decimal symbol is ".".
    DecimalSeparator = '#';
    // The "#" set before is not the symbol of the test's locale, so finding "." afterwards proves
    // that the event caused a fresh read.
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(Application, &change);
    QCOMPARE(DecimalSeparator, '.');
  }
};

// The .moc include has to follow because a Q_OBJECT class defined in a .cpp file needs its
// generated meta-object code in the same translation unit.
VELMOR_UI_TEST_MAIN(ApplicationTest)
#include "application_test.moc"
