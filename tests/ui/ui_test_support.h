// Shared pieces of the window tests: a main that creates our application object, and a
// handler that answers the modal boxes a command opens.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "ui/t_application.h"

namespace velmor::test {

// What a modal box showed.
struct SeenBox {
  QString objectName;  // "MessageForm", "ErrorBox", "LastResortBox"
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  Qt::WindowModality modality = Qt::NonModal;
};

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
  }
  return seen;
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
