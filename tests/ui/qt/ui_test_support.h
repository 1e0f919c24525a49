// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Shared pieces of the window tests: a main that creates our application object, a handler
// that answers the modal boxes a command opens, and the probes the tests read the window with.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTest>
#include <QPointer>
#include <QStyle>
#include <QTextLayout>
#include <QTimer>
#include <QTranslator>
#include <algorithm>
#include <functional>

#include "ui/application_title.h"
#include "ui/qt/error_box.h"
#include "ui/qt/t_button.h"
#include "ui/qt/t_edit.h"
#include "ui/qt/t_label.h"
#include "ui/qt/window_fonts.h"
#include "ui/qt/wrapped_text.h"
#include "ui/window_fonts.h"
#include "ui/qt/t_application.h"

namespace velmor::test {

// A control of `window` by its name in the layout (Edit1, Label12, Button1, ...), of the kind
// that name has there. A control that is missing or of another kind ends the test program:
// no test goes on to act on nothing.
template <typename Control>
Control* ControlNamed(const QWidget* window, const char* name) {
  auto* control = qobject_cast<Control*>(window->findChild<QWidget*>(QLatin1String(name)));
  if (!control) qFatal("The window has no %s named %s", Control::staticMetaObject.className(), name);
  return control;
}
inline TEdit* EditNamed(const QWidget* window, const char* name) { return ControlNamed<TEdit>(window, name); }
inline TLabel* LabelNamed(const QWidget* window, const char* name) { return ControlNamed<TLabel>(window, name); }
inline TButton* ButtonNamed(const QWidget* window, const char* name) { return ControlNamed<TButton>(window, name); }

// The font of `kind` for a screen of `pixelsPerInch`, as the window makes it.
inline QFont WindowFont(WindowFontKind kind, int pixelsPerInch = kDesignPixelsPerInch) {
  return ToQFont(WindowFontSpec(kind, pixelsPerInch));
}

// The text height of the character "0" drawn in `font`: the measure by which the layout is
// scaled.
inline int TextHeightOfZero(const QFont& font) {
  return QFontMetrics(font).size(Qt::TextSingleLine, QStringLiteral("0")).height();
}

// The title rule with Qt's lower case, on a path given as Qt text.
inline QString ApplicationTitleFromPath(const QString& executablePath) {
  return QString::fromStdString(velmor::ApplicationTitleFromPath(executablePath.toStdString(), u"/", QtLowerCase));
}

// The translation of Qt's own texts that the application object installed when it was made:
// the first translator it owns.
inline QTranslator* QtTranslationOf(const QCoreApplication* application) {
  const QList<QTranslator*> owned = application->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly);
  return owned.isEmpty() ? nullptr : owned.front();
}

// Where the character at `index` of `text` is drawn in it, laid out at its width as it is
// painted.
inline QRect CharacterRect(const WrappedText& text, int index) {
  QTextLayout layout;
  text.LayOut(layout, text.width());
  const QTextLine line = layout.lineForTextPosition(index);
  if (!line.isValid()) return QRect();
  const qreal left = line.cursorToX(index);
  const qreal right = line.cursorToX(index + 1);
  return QRectF(QPointF(std::min(left, right), line.y()), QPointF(std::max(left, right), line.y() + line.height()))
      .toAlignedRect();
}

// What a modal box showed.
struct SeenBox {
  QString objectName;  // "MessageForm", "ErrorBox", "LastResortBox"
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  Qt::WindowModality modality = Qt::NonModal;
};

// The kind of a box's own icon, known by its picture among the style's standard ones.
inline QMessageBox::Icon OwnIconKind(QWidget* box) {
  auto* icon = box->findChild<QLabel*>(QStringLiteral("Icon"));
  if (!icon || icon->pixmap().isNull()) return QMessageBox::NoIcon;
  const QImage shown = icon->pixmap().toImage();
  const std::pair<QStyle::StandardPixmap, QMessageBox::Icon> kinds[] = {
      {QStyle::SP_MessageBoxCritical, QMessageBox::Critical},
      {QStyle::SP_MessageBoxWarning, QMessageBox::Warning},
      {QStyle::SP_MessageBoxInformation, QMessageBox::Information},
      {QStyle::SP_MessageBoxQuestion, QMessageBox::Question},
  };
  for (const auto& [standard, kind] : kinds) {
    const QPixmap picture = box->style()->standardIcon(standard, nullptr, box).pixmap(icon->pixmap().deviceIndependentSize().toSize());
    if (picture.toImage() == shown) return kind;
  }
  return QMessageBox::NoIcon;
}

inline SeenBox Describe(QWidget* box) {
  SeenBox seen;
  seen.objectName = box->objectName();
  seen.caption = box->windowTitle();
  seen.modality = box->windowModality();
  if (auto* messageBox = qobject_cast<QMessageBox*>(box)) {
    seen.text = messageBox->text();
    seen.icon = messageBox->icon();
  } else if (auto* label = box->findChild<QLabel*>(QStringLiteral("Message"))) {
    seen.text = label->text();
    seen.icon = OwnIconKind(box);
  }
  return seen;
}

// Whether the characters [from, to) of the error box's message are drawn where they can be
// seen: inside the text's own bounds, inside the part of the text area in view, and inside
// the box.
inline bool CharactersInView(TErrorBox* box, int from, int to) {
  QWidget* viewport = box->TextArea->viewport();
  const QPoint textInViewport = box->Message->mapTo(viewport, QPoint(0, 0));
  for (int i = from; i < to; ++i) {
    const QRect drawn = CharacterRect(*box->Message, i);
    if (drawn.isEmpty() || !box->Message->rect().contains(drawn)) return false;
    if (!viewport->rect().contains(drawn.translated(textInViewport))) return false;
  }
  return box->rect().contains(QRect(viewport->mapTo(box, QPoint(0, 0)), viewport->size()));
}

// Presses the box's OK button with the mouse.
inline void ClickOk(QWidget* box) {
  for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
    if (button->text().remove(QLatin1Char('&')) == QLatin1String("OK")) {
      QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
  }
}

// While it lives, every modal box that opens is recorded and then answered by `answer`
// (OK by default). A zero-interval timer looks for the box inside the box's own loop.
class ModalBoxAnswerer : public QObject {
 public:
  explicit ModalBoxAnswerer(std::function<void(QWidget*)> answer = ClickOk)
      : answer_(std::move(answer)) {
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start(0);
  }

  QList<SeenBox> seen;

 private:
  void Poll() {
    QWidget* box = QApplication::activeModalWidget();
    // Answered once it is up and active, as a user would meet it.
    if (!box || !box->isVisible() || !box->isActiveWindow() || box == answered_) return;
    answered_ = box;
    seen.append(Describe(box));
    answer_(box);
  }

  std::function<void(QWidget*)> answer_;
  QTimer timer_;
  QPointer<QWidget> answered_;
};

// Right-clicks `target` at `at` and, inside the context menu's own loop, hands the menu to
// `inMenu` once it is up. Returns whether a menu was seen.
inline bool WithContextMenu(QWidget* target, QPoint at, const std::function<void(QMenu*)>& inMenu) {
  bool seen = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible() || seen) return;
    seen = true;
    inMenu(menu);
  });
  poll.start(0);
  // The right button goes down and up, and the platform asks for the menu.
  QTest::mouseClick(target, Qt::RightButton, Qt::NoModifier, at);
  QContextMenuEvent request(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
  QApplication::sendEvent(target, &request);
  // A menu that pops up without a loop of its own is answered here.
  return QTest::qWaitFor([&] { return seen && !QApplication::activePopupWidget(); }, 2000);
}

// Creates our application object (with the message guard) before the tests run.
inline int RunUiTests(QObject* tests, int argc, char** argv) {
  Application = new TApplication(argc, argv);
  const int failures = QTest::qExec(tests, argc, argv);
  delete Application;
  return failures;
}

}  // namespace velmor::test

#define VELMOR_UI_TEST_MAIN(TestClass)                  \
  int main(int argc, char** argv) {                     \
    TestClass tests;                                    \
    return velmor::test::RunUiTests(&tests, argc, argv); \
  }
