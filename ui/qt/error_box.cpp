// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/error_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include "core/texts.h"
#include "ui/error_box_layout.h"
#include "ui/qt/fixed_dialog_frame.h"
#include "ui/qt/form_accessible.h"
#include "ui/qt/qt_platform.h"
#include "ui/qt/t_message_form.h"

namespace velmor {
namespace {

const QString kOkCaption = ToQString(box_texts::kOk);
// What the error icon says to assistive technology.
const QString kErrorIconName = ToQString(box_texts::kErrorIconName);

// Assistive technology announces the error box as an alert, as it does the platform's own
// message boxes; a plain dialog would be read out as an ordinary window.
QAccessibleInterface* AlertForErrorBox(const QString& className, QObject* object) {
  if (className == QLatin1String(TErrorBox::staticMetaObject.className()) && object->isWidgetType())
    return NewBoxAccessible(static_cast<QWidget*>(object), QAccessible::AlertMessage);
  return nullptr;
}

}  // namespace

TErrorBox::TErrorBox(const QString& caption, const QString& text, const QRect& available, QSize frame,
                     QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Icon(new QLabel(this)),
      TextArea(new QScrollArea(this)),
      Message(new WrappedText(text)),
      OK(new QPushButton(kOkCaption, this)) {
  static const bool alertRoleInstalled = (QAccessible::installFactory(AlertForErrorBox), true);
  (void)alertRoleInstalled;
  setObjectName(QStringLiteral("ErrorBox"));
  setWindowTitle(caption);

  Icon->setObjectName(QStringLiteral("Icon"));
  Icon->setAccessibleName(kErrorIconName);
  const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  Icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(iconSize, iconSize));

  Message->setObjectName(QStringLiteral("Message"));
  TextArea->setObjectName(QStringLiteral("TextArea"));
  TextArea->setFrameShape(QFrame::NoFrame);
  TextArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TextArea->setFocusPolicy(Qt::NoFocus);
  TextArea->setWidget(Message);
  // The text lies on the box's background.
  TextArea->viewport()->setAutoFillBackground(false);
  Message->setAutoFillBackground(false);

  OK->setObjectName(QStringLiteral("OK"));
  OK->setDefault(true);
  connect(OK, &QAbstractButton::clicked, this, &QDialog::accept);

  auto* grid = new QGridLayout(this);
  grid->addWidget(Icon, 0, 0, Qt::AlignTop);
  grid->addWidget(TextArea, 0, 1, Qt::AlignTop | Qt::AlignLeft);
  grid->addWidget(OK, 1, 0, 1, 2, Qt::AlignHCenter);

  FitInto(available, frame);
  OK->setFocus(Qt::OtherFocusReason);
  KeepFixedDialogFrame(this);
}

QSize TErrorBox::SizeWithTextArea(QSize area) {
  TextArea->setFixedSize(area);
  layout()->invalidate();
  layout()->activate();
  return layout()->totalMinimumSize();
}

void TErrorBox::FitInto(const QRect& available, QSize frame) {
  // The text as WrappedText lays it out; the fitting itself is the window logic's.
  class Measuring : public ErrorTextMeasuring {
   public:
    explicit Measuring(const WrappedText& text) : text_(text) {}
    int NaturalWidth() const override { return text_.NaturalWidth(); }
    int HeightAt(int width) const override { return text_.LaidOutSize(width).height(); }

   private:
    const WrappedText& text_;
  };
  ErrorTextRoom room;
  room.available = FromQRect(available);
  room.frame = FromQSize(frame);
  // What the icon, the button and the margins take beside and below the text.
  room.chrome = FromQSize(SizeWithTextArea(QSize(0, 0)));
  room.lineHeight = Message->fontMetrics().height();
  room.scrollBarWidth = TextArea->verticalScrollBar()->sizeHint().width();
  const ErrorTextFit fit = FitErrorText(Measuring(*Message), room);

  Message->setFixedSize(fit.wrapWidth, fit.textHeight);
  TextArea->setVerticalScrollBarPolicy(fit.scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  setFixedSize(SizeWithTextArea(ToQSize(fit.area)));

  // Centred in the free area, frame included.
  move(ToQPoint(CentredIn(FromQSize(size() + frame), room.available)));
}

void TErrorBox::keyPressEvent(QKeyEvent* event) {
  // Ctrl+C copies the message, as the desktop's message boxes do.
  if (event->matches(QKeySequence::Copy)) {
    QApplication::clipboard()->setText(Message->text());
    event->accept();
    return;
  }
  // A text that scrolls scrolls by page from the keyboard as well; OK keeps the focus.
  QScrollBar* bar = TextArea->verticalScrollBar();
  if (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp) {
    bar->triggerAction(event->key() == Qt::Key_PageDown ? QAbstractSlider::SliderPageStepAdd
                                                        : QAbstractSlider::SliderPageStepSub);
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ShowErrorBox(const QString& caption, const QString& text) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
  // On the heap: its owner destroys it should the program end while it is up.
  QPointer<TErrorBox> box = new TErrorBox(caption, text, available, FrameOfDialog(), BoxOwner());
  box->setWindowModality(Qt::ApplicationModal);
  RunModalBox(box);
  delete box;
}

}  // namespace velmor
