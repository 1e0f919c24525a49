// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The ways to end the program, each in the real velmor executable in a child process: every
// one ends it with exit code 0 and prints nothing. A start without a display ends it with
// exit code 1 and a German report on standard error.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <signal.h>

namespace {

// Whether `pid` has installed a handler for `signal` (its SigCgt mask in /proc).
bool Catches(qint64 pid, int signal) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (!line.startsWith("SigCgt:")) continue;
    const quint64 mask = line.mid(7).trimmed().toULongLong(nullptr, 16);
    return mask & (quint64(1) << (signal - 1));
  }
  return false;
}

}  // namespace

class ProgramEndTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir scratch;
  QString LogPath() const { return scratch.filePath("end.log"); }

  // Starts velmor offscreen, with the end driver set to `way` when one is given.
  void Start(QProcess& program, const QString& way,
             QProcessEnvironment env = QProcessEnvironment::systemEnvironment()) {
    QFile::remove(LogPath());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    if (!way.isEmpty()) {
      env.insert("VELMOR_END_DRIVER_LOG", LogPath());
      env.insert("QT_PLUGIN_PATH", VELMOR_END_DRIVER_DIR);
      env.insert("QT_QPA_GENERIC_PLUGINS", "velmorenddriver:" + way);
    }
    program.setProcessEnvironment(env);
    program.start(VELMOR_EXECUTABLE, {});
    QVERIFY(program.waitForStarted());
  }

  void ExpectSilentEnd(QProcess& program) {
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    QCOMPARE(program.readAllStandardError(), QByteArray());
  }

 private slots:
  void endsSilentlyWithExitCode0_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Ende") << "button";
    QTest::newRow("closing the window") << "close";
    QTest::newRow("SIGTERM") << "term";
    QTest::newRow("SIGTERM while the hint box is up") << "term-in-box";
    QTest::newRow("SIGHUP") << "hup";
  }
  void endsSilentlyWithExitCode0() {
    QFETCH(QString, way);
    QProcess program;
    Start(program, way);
    ExpectSilentEnd(program);
    // However it ends, the main window is hidden and then destroyed.
    QFile log(LogPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll(), QByteArray("hidden\ndestroyed\n"));
  }

  // Under German settings and under any other, the field's menu, Qt's own, is German, key
  // names included.
  void fieldMenuIsGerman_data() {
    QTest::addColumn<QString>("lang");
    QTest::newRow("de_DE.UTF-8") << "de_DE.UTF-8";
    QTest::newRow("C.UTF-8") << "C.UTF-8";
    QTest::newRow("en_US.UTF-8") << "en_US.UTF-8";
  }
  void fieldMenuIsGerman() {
    QFETCH(QString, lang);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("LC_ALL");
    env.remove("LANGUAGE");
    env.insert("LANG", lang);
    Start(program, "menu", env);
    // (The virtual screen warns that it cannot grab the keyboard for the menu.)
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QFile log(LogPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString noted = QString::fromUtf8(log.readAll());
    QVERIFY2(noted.contains("&Kopieren\tStrg+C\n") && noted.contains("Alles auswählen\tStrg+A\n"), qPrintable(noted));
    QVERIFY2(!noted.contains("Ctrl") && !noted.contains("Copy"), qPrintable(noted));
  }

  void signalFromOutside_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    // The terminal closing under the program.
    QTest::newRow("SIGHUP") << int(SIGHUP);
  }
  void signalFromOutside() {
    QFETCH(int, signal);
    QProcess program;
    Start(program, QString());
    QTRY_VERIFY_WITH_TIMEOUT(Catches(program.processId(), signal), 20000);
    ::kill(static_cast<pid_t>(program.processId()), signal);
    ExpectSilentEnd(program);
  }

  // Started with nohup, the program keeps SIGHUP ignored as it was asked to.
  void keepsAnIgnoredHangup() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral("nohup"), {QStringLiteral(VELMOR_EXECUTABLE)});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(Catches(program.processId(), SIGTERM), 20000);
    QVERIFY(!Catches(program.processId(), SIGHUP));
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
  }

  // Without a display no box can be shown: the report goes to standard error, in German and
  // naming the display that was asked for; exit code 1, not an abort.
  void startWithoutDisplay_data() {
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("report");
    QTest::newRow("DISPLAY empty") << QString()
        << "velmor: Keine Anzeige: Es ist keine X-Anzeige angegeben (die Umgebungsvariable DISPLAY ist leer).\n";
    QTest::newRow("no server at DISPLAY") << ":4095"
        << "velmor: Keine Anzeige: Die X-Anzeige „:4095“ lässt sich nicht öffnen.\n";
  }
  void startWithoutDisplay() {
    QFETCH(QString, display);
    QFETCH(QString, report);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"})
      env.remove(QString::fromLatin1(name));
    if (!display.isEmpty()) env.insert("DISPLAY", display);
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(VELMOR_EXECUTABLE, {});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()), report);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
  }
};

QTEST_GUILESS_MAIN(ProgramEndTest)
#include "program_end_test.moc"
