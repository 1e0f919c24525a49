// A test driver loaded into the real velmor executable as a Qt generic plugin
// (QT_QPA_GENERIC_PLUGINS=velmorenddriver:<way>). Once the main window is shown it ends the
// program one way, exactly as a user or the session would:
//   button     - a mouse click on "Ende"
//   close      - the window system's close request to the main window (close box, Alt+F4)
//   term       - SIGTERM to the process
//   term-in-box - SIGTERM while the hint box of "Lösung" with a = "0" is up
//   hup        - SIGHUP to the process (the terminal closed)
//   menu       - opens the context menu of field a, notes its captions, closes it, then
//                clicks "Ende"
// It notes in the file named by VELMOR_END_DRIVER_LOG when the main window is hidden and when
// it is destroyed, so that the test sees the clean-up of the end.
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGenericPlugin>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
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
      NoteFieldMenu(form->findChild<QLineEdit*>(QStringLiteral("Edit1")));
      ClickWithMouse(form->findChild<QAbstractButton*>(QStringLiteral("Button3")));
    } else if (way_ == QLatin1String("term-in-box")) {
      form->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("0"));
      ClickWithMouse(form->findChild<QAbstractButton*>(QStringLiteral("Button1")));
    }
  }

  // Asks for the field's menu as a right click does, notes each caption (with its shortcut)
  // of the menu that pops up, and closes it.
  static void NoteFieldMenu(QWidget* field) {
    const QPoint at(4, field->height() / 2);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
    QCoreApplication::sendEvent(field, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) Note(action->text().toUtf8().constData());
    menu->close();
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
