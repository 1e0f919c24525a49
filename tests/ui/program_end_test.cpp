// The ways to end the program, each in the real velmor executable in a child process: every
// one ends it with exit code 0 and prints nothing.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <signal.h>

namespace {

// Whether `pid` has installed a handler for SIGTERM (its SigCgt mask in /proc).
bool CatchesTerm(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (!line.startsWith("SigCgt:")) continue;
    const quint64 mask = line.mid(7).trimmed().toULongLong(nullptr, 16);
    return mask & (quint64(1) << (SIGTERM - 1));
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
  void Start(QProcess& program, const QString& way) {
    QFile::remove(LogPath());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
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

  void sigtermFromOutside() {
    QProcess program;
    Start(program, QString());
    QTRY_VERIFY_WITH_TIMEOUT(CatchesTerm(program.processId()), 20000);
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ExpectSilentEnd(program);
  }
};

QTEST_GUILESS_MAIN(ProgramEndTest)
#include "program_end_test.moc"
