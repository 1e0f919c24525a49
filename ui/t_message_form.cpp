// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/t_message_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

#include "ui/fixed_dialog_frame.h"
#include "ui/scaling.h"
#include "ui/t_application.h"

namespace velmor {
namespace {

constexpr int kAverageRunLength = 52;
const QString kAverageRun = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
const QString kOkCaption = QStringLiteral("OK");

QSize PrimaryScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().size() : QSize(0, 0);
}

}  // namespace

namespace {
// What the window manager gave the last box that was framed; boxes share one kind of frame.
QSize lastDialogFrame;
}  // namespace

QSize FrameOfDialog() { return lastDialogFrame.isNull() ? FrameOfShownWindow() : lastDialogFrame; }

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

MessageFormMeasures MeasureMessageForm(const QFont& font, const QString& text, QSize screen,
                                       QSize frame) {
  const QFontMetrics metrics(font);
  MessageFormMeasures measures;
  measures.averageCharWidth = metrics.horizontalAdvance(kAverageRun) / kAverageRunLength;
  measures.averageCharHeight = metrics.height();
  // A single word wider than the limit is not broken and widens the text.
  const QRect limit(0, 0, screen.width() / 2, 1 << 24);
  measures.text = metrics.boundingRect(limit, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs, text).size();
  measures.screen = screen;
  measures.frame = frame;
  return measures;
}

MessageFormGeometry LayOutMessageForm(const MessageFormMeasures& m) {
  const int horizontalMargin = MulDiv(8, m.averageCharWidth, 4);
  const int verticalMargin = MulDiv(8, m.averageCharHeight, 8);
  const int verticalSpacing = MulDiv(10, m.averageCharHeight, 8);
  const int buttonWidth = MulDiv(50, m.averageCharWidth, 4);
  const int buttonHeight = MulDiv(14, m.averageCharHeight, 8);

  MessageFormGeometry g;
  g.client = QSize(std::max(m.text.width(), buttonWidth) + 2 * horizontalMargin,
                   m.text.height() + buttonHeight + verticalSpacing + 2 * verticalMargin);
  const QSize outer = g.client + m.frame;
  g.outerTopLeft = QPoint(m.screen.width() / 2 - outer.width() / 2, m.screen.height() / 2 - outer.height() / 2);
  g.label = QRect(horizontalMargin, verticalMargin, m.text.width(), m.text.height());
  g.button = QRect((g.client.width() - buttonWidth) / 2, m.text.height() + verticalMargin + verticalSpacing,
                   buttonWidth, buttonHeight);
  return g;
}

TMessageForm::TMessageForm(const QString& text, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Message(new QLabel(this)),
      OK(new TButton(this)) {
  setObjectName(QStringLiteral("MessageForm"));
  setWindowTitle(Application ? Application->Title() : QApplication::applicationName());
  setFont(QApplication::font("QMessageBox"));

  Message->setObjectName(QStringLiteral("Message"));
  Message->setTextFormat(Qt::PlainText);
  Message->setWordWrap(true);
  Message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Message->setText(text);

  OK->setObjectName(QStringLiteral("OK"));
  OK->setText(kOkCaption);
  OK->setDefault(true);
  connect(OK, &QAbstractButton::clicked, this, [this] { done(mrOk); });

  measures_ = MeasureMessageForm(font(), text, PrimaryScreenSize(), FrameOfDialog());
  geometry_ = LayOutMessageForm(measures_);
  Message->setGeometry(geometry_.label);
  OK->setGeometry(geometry_.button);
  setFixedSize(geometry_.client);
  move(geometry_.outerTopLeft);
  OK->setFocus(Qt::OtherFocusReason);
  KeepFixedDialogFrame(this);
}

int TMessageForm::ShowModal() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  setWindowModality(Qt::ApplicationModal);
  return exec();
}

void TMessageForm::keyPressEvent(QKeyEvent* event) {
  // Enter and Esc press OK, but only without Shift, Ctrl or Alt.
  const bool plain = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
  const int key = event->key();
  if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)) {
    OK->click();
    return;
  }
  event->ignore();
}

void TMessageForm::closeEvent(QCloseEvent* event) {
  // The close button and Alt+F4 close the box with the result "cancel".
  if (isVisible() && result() == mrNone) done(mrCancel);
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
  if (frame == measures_.frame) return;
  // A dialog's frame is often slimmer than the main window's, whose stood in for it.
  measures_.frame = frame;
  geometry_ = LayOutMessageForm(measures_);
  move(geometry_.outerTopLeft);
}

void ShowMessage(std::string_view text) {
  // On the heap: its owner destroys it should the program end while it is up.
  QPointer<TMessageForm> form =
      new TMessageForm(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), BoxOwner());
  form->ShowModal();
  delete form;
}

}  // namespace velmor
