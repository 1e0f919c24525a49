// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A test driver loaded into the real velmor executable as a Qt generic plugin
// (QT_QPA_GENERIC_PLUGINS=velmorenddriver:<way>). Once the main window is shown it ends the
// program one way, exactly as a user or the session would:
//   button     - a mouse click on "Ende"
//   close      - the window system's close request to the main window (close box, Alt+F4)
//   term       - SIGTERM to the process
//   term-in-box - SIGTERM while the hint box of "Lösung" with a = "0" is up
//   hup        - SIGHUP to the process (the terminal closed)
//   menu       - opens the context menus of field a, of a result text and of the scroll bar,
//                notes their captions, closes them, then clicks "Ende"
// It notes in the file named by VELMOR_END_DRIVER_LOG when the main window is hidden and when
// it is destroyed, so that the test sees the clean-up of the end.
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGenericPlugin>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>
#include <csignal>

namespace {

void ClickWithMouse(QWidget* button) {
  const QPointF centre = QRectF(button->rect()).center();
  const QPointF global = button->mapToGlobal(centre);
  QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(button, &press);
  QCoreApplication::sendEvent(button, &release);
}

void Note(const char* what) {
  QFile log(qEnvironmentVariable("VELMOR_END_DRIVER_LOG"));
  if (log.fileName().isEmpty() || !log.open(QIODevice::Append)) return;
  log.write(what);
  log.write("\n");
}

class EndDriver : public QObject {
 public:
  explicit EndDriver(QString way) : way_(std::move(way)) { qApp->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide && watched->objectName() == QLatin1String("Form1")) Note("hidden");
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (widget->objectName() == QLatin1String("Form1") && !started_) {
        started_ = true;
        connect(widget, &QObject::destroyed, [] { Note("destroyed"); });
        QTimer::singleShot(0, this, [this, widget] { Start(widget); });
      } else if (widget->objectName() == QLatin1String("MessageForm") && way_ == QLatin1String("term-in-box")) {
        QTimer::singleShot(0, this, [] { std::raise(SIGTERM); });
      }
    }
    return false;
  }

 private:
  void Start(QWidget* form) {
    if (way_ == QLatin1String("button")) {
      ClickWithMouse(form->findChild<QAbstractButton*>(QStringLiteral("Button3")));
    } else if (way_ == QLatin1String("close")) {
      QCloseEvent close;
      QCoreApplication::sendEvent(form->windowHandle(), &close);
    } else if (way_ == QLatin1String("term")) {
      std::raise(SIGTERM);
    } else if (way_ == QLatin1String("hup")) {
      std::raise(SIGHUP);
    } else if (way_ == QLatin1String("menu")) {
      NoteMenus(form);
      ClickWithMouse(form->findChild<QAbstractButton*>(QStringLiteral("Button3")));
    } else if (way_ == QLatin1String("term-in-box")) {
      form->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("0"));
      ClickWithMouse(form->findChild<QAbstractButton*>(QStringLiteral("Button1")));
    }
  }

  // Asks for the context menu of `target` as a right click does, notes each caption (with its
  // shortcut) after a line naming the menu, and closes it. A menu that runs a loop of its own
  // is read inside that loop.
  static void NoteMenu(const char* which, QWidget* target) {
    Note(which);
    bool seen = false;
    auto read = [&seen] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (seen || !menu || !menu->isVisible()) return;
      seen = true;
      for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        QString caption = action->text();
        if (!action->shortcut().isEmpty())
          caption += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
        Note(caption.toUtf8().constData());
      }
      menu->close();
    };
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, read);
    poll.start(10);
    const QPoint at(4, target->height() / 2);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QCoreApplication::sendEvent(target, &request);
    read();
  }

  // The menus a user can open: field a's, a result text's, and the horizontal scroll bar's
  // once the window is too narrow for its controls.
  static void NoteMenus(QWidget* form) {
    NoteMenu("field", form->findChild<QLineEdit*>(QStringLiteral("Edit1")));
    auto* result = form->findChild<QLabel*>(QStringLiteral("Label13"));
    result->setText(QStringLiteral("2,0000"));
    NoteMenu("result", result);
    form->resize(400, 300);
    QCoreApplication::processEvents();
    for (QScrollBar* bar : form->findChildren<QScrollBar*>())
      if (bar->isVisible() && bar->orientation() == Qt::Horizontal) NoteMenu("scroll bar", bar);
  }

  QString way_;
  bool started_ = false;
};

}  // namespace

class EndDriverPlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "end_driver_plugin.json")

 public:
  QObject* create(const QString&, const QString& way) override { return new EndDriver(way); }
};

#include "end_driver_plugin.moc"
