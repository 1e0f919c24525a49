// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/t_message_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QPixmap>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

#include "ui/qt/fixed_dialog_frame.h"
#include "core/texts.h"
#include "ui/qt/qt_platform.h"
#include "ui/qt/t_application.h"

namespace velmor {
namespace {

const QString kOkCaption = ToQString(box_texts::kOk);

// The hint box carries no icon. A window without an icon of its own shows the program's, and
// a window manager draws its own stand-in for a window without any; a clear picture in each
// size it may ask for shows nothing.
QIcon NoIcon() {
  QIcon icon;
  for (int size : {16, 22, 24, 32, 48}) {
    QPixmap clear(size, size);
    clear.fill(Qt::transparent);
    icon.addPixmap(clear);
  }
  return icon;
}

QSize PrimaryScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().size() : QSize(0, 0);
}

}  // namespace

namespace {
// What the window manager gave the last box that was framed; boxes share one kind of frame.
// Invalid until a box has been framed.
QSize lastDialogFrame;
}  // namespace

QSize FrameOfDialog() { return lastDialogFrame.isValid() ? lastDialogFrame : FrameOfShownWindow(); }

QSize FrameOfShownWindow() {
  const QWidget* window = QApplication::activeWindow();
  if (!window && Application) window = Application->MainForm();
  if (!window || !window->isVisible()) return QSize(0, 0);
  return window->frameGeometry().size() - window->geometry().size();
}

QWidget* BoxOwner() {
  QWidget* main = Application ? Application->MainForm() : nullptr;
  if (main && main->isVisible()) return main;
  return QApplication::activeWindow();
}

TMessageForm::TMessageForm(const QString& text, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Message(new QLabel(this)),
      OK(new TButton(this)) {
  setObjectName(QStringLiteral("MessageForm"));
  setWindowTitle(Application ? Application->Title() : QApplication::applicationName());
  setWindowIcon(NoIcon());
  setFont(QApplication::font("QMessageBox"));

  Message->setObjectName(QStringLiteral("Message"));
  Message->setTextFormat(Qt::PlainText);
  Message->setWordWrap(true);
  Message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Message->setText(text);

  OK->setObjectName(QStringLiteral("OK"));
  OK->setText(kOkCaption);
  OK->setDefault(true);
  connect(OK, &QAbstractButton::clicked, this, &QDialog::accept);

  measures_ = MeasureMessageForm(QtBoxMeasuring(font()), text.toStdString(), FromQSize(PrimaryScreenSize()),
                                 FromQSize(FrameOfDialog()));
  geometry_ = LayOutMessageForm(measures_);
  Message->setGeometry(ToQRect(geometry_.label));
  OK->setGeometry(ToQRect(geometry_.button));
  setFixedSize(ToQSize(geometry_.client));
  move(ToQPoint(geometry_.outerTopLeft));
  OK->setFocus(Qt::OtherFocusReason);
  KeepFixedDialogFrame(this);
}

int RunModalBox(QDialog* box) {
  const QPointer<QWidget> noted = QApplication::activeWindow();
  const int result = box->exec();
  // A box is closed by the user acting on it, so it is the active window at its end. (Qt has
  // already let go of its activation while hiding it; no window of the program is active now
  // unless one has taken it since.)
  QWidget* now = QApplication::activeWindow();
  if (noted && noted != box && noted->isVisible() && (!now || now == box)) noted->activateWindow();
  return result;
}

void TMessageForm::ShowModal() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  setWindowModality(Qt::ApplicationModal);
  RunModalBox(this);
}

void TMessageForm::keyPressEvent(QKeyEvent* event) {
  // Enter and Esc press OK, but only without Shift, Ctrl or Alt.
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  const int key = event->key();
  const BoxKey boxKey = key == Qt::Key_Return || key == Qt::Key_Enter ? BoxKey::Enter
                        : key == Qt::Key_Escape                      ? BoxKey::Escape
                                                                     : BoxKey::Other;
  if (PressesOk(boxKey, modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
                modifiers.testFlag(Qt::AltModifier))) {
    OK->click();
    return;
  }
  event->ignore();
}

void TMessageForm::closeEvent(QCloseEvent* event) {
  // The close button and Alt+F4 reject the box (after OK it is no longer visible).
  if (isVisible()) reject();
  event->accept();
}

void TMessageForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  PlaceByOwnFrame();
}

void TMessageForm::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  // Framing the box moves its client area: from then on its own frame is known.
  PlaceByOwnFrame();
}

void TMessageForm::PlaceByOwnFrame() {
  if (placedByOwnFrame_ || !isVisible()) return;
  const QSize frame = frameGeometry().size() - geometry().size();
  if (frame.isNull()) return;
  placedByOwnFrame_ = true;
  lastDialogFrame = frame;
  if (FromQSize(frame) == measures_.frame) return;
  // A dialog's frame is often slimmer than the main window's, whose stood in for it.
  measures_.frame = FromQSize(frame);
  geometry_ = LayOutMessageForm(measures_);
  move(ToQPoint(geometry_.outerTopLeft));
}

void ShowMessage(std::string_view text) {
  // On the heap: its owner destroys it should the program end while it is up.
  QPointer<TMessageForm> form =
      new TMessageForm(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), BoxOwner());
  form->ShowModal();
  delete form;
}

}  // namespace velmor
