// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded into a program as a Qt generic plugin (QT_QPA_GENERIC_PLUGINS=velmorshownprobe:<file>):
// when the first top-level window is exposed on screen, writes the CLOCK_MONOTONIC time in
// nanoseconds to <file> and closes that window, which ends either program normally.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGenericPlugin>
#include <QTimer>
#include <QWindow>
#include <ctime>

namespace {

class ShownProbe : public QObject {
 public:
  explicit ShownProbe(QString file) : file_(std::move(file)) { qApp->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (done_ || event->type() != QEvent::Expose) return false;
    auto* window = qobject_cast<QWindow*>(watched);
    if (!window || !window->isExposed()) return false;
    done_ = true;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    QFile out(file_);
    if (out.open(QIODevice::WriteOnly))
      out.write(QByteArray::number(qint64(now.tv_sec) * 1000000000 + now.tv_nsec));
    out.close();
    QTimer::singleShot(0, window, [window] {
      QCloseEvent close;
      QCoreApplication::sendEvent(window, &close);
    });
    return false;
  }

 private:
  QString file_;
  bool done_ = false;
};

}  // namespace

class ShownProbePlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "shown_probe_plugin.json")

 public:
  QObject* create(const QString&, const QString& file) override { return new ShownProbe(file); }
};

#include "shown_probe_plugin.moc"
