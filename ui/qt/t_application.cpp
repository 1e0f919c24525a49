// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/t_application.h"

#include <QEvent>
#include <QLibraryInfo>
#include <QWidget>
#include <new>
#include <string_view>

#include "core/exceptions.h"
#include "core/release.h"
#include "text/number_settings.h"
#include "ui/application_title.h"
#include "ui/failure_display.h"
#include "ui/qt/qt_platform.h"

namespace velmor {

TApplication* Application = nullptr;

namespace {

std::u16string QtLowerCase(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdU16String();
}

}  // namespace

QString ApplicationTitleFromPath(const QString& executablePath) {
  return QString::fromStdString(velmor::ApplicationTitleFromPath(executablePath.toStdString(), u"/", QtLowerCase));
}

QString RunningProgramTitle(const char* argv0) {
  return QString::fromStdString(
      TitleOfRunningProgram(QtLowerCase, argv0 ? QString::fromLocal8Bit(argv0).toStdString() : std::string()));
}

QTranslator* InstallQtTranslation(const QLocale& locale) {
  auto* translator = new QTranslator(QCoreApplication::instance());
  // "qtbase_de.qm" for German; the user's further languages are tried in their order.
  if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
      QCoreApplication::installTranslator(translator))
    return translator;
  delete translator;
  return nullptr;
}

int& DropWindowOptions(int& argc, char** argv) {
  auto named = [](const char* argument, std::string_view option) {
    std::string_view text(argument);
    if (text.starts_with("--")) text.remove_prefix(1);
    return text == option;
  };
  int kept = argc > 0 ? 1 : 0;  // the program's own name stays
  for (int i = kept; i < argc; ++i) {
    if (named(argv[i], "-qwindowgeometry") || named(argv[i], "-geometry")) {
      ++i;  // and its value
      continue;
    }
    if (named(argv[i], "-reverse")) continue;
    argv[kept++] = argv[i];
  }
  if (kept < argc) argv[kept] = nullptr;
  argc = kept;
  return argc;
}

TApplication::TApplication(int& argc, char** argv)
    : QApplication(DropWindowOptions(argc, argv), argv), title_(RunningProgramTitle(argc > 0 ? argv[0] : nullptr)) {
  // The title is the program's name outside its window (task switcher, WM_CLASS). No display
  // name is set: Qt would append it to the main window's title bar.
  setApplicationName(title_);
  setApplicationVersion(QString::fromUtf8(release::kVersion.data(), static_cast<qsizetype>(release::kVersion.size())));
  // Closing the main form ends the loop through Terminate, whatever other windows exist.
  setQuitOnLastWindowClosed(false);
  // Every text of Qt's that a user can meet (the fields' menu, the scroll bars' menu, the
  // names of keys such as "Strg+C") is German, as the program's own texts are, whatever the
  // user's language. Numbers do not follow from this: the decimal symbol is the user's.
  qtTranslation_ = InstallQtTranslation(QLocale(QLocale::German, QLocale::Germany));
}

TApplication::~TApplication() {
  DestroyComponents();
  if (Application == this) Application = nullptr;
}

void TApplication::AdoptForm(QWidget* form) {
  if (mainForm_) return;
  mainForm_ = form;
  form->winId();  // the window exists from here on, still hidden
}

void TApplication::Run() {
  if (mainForm_) {
    mainForm_->show();
    // Shown, the window is activated, which puts the focus into its first field. A window
    // manager would do it on its own; without one (a kiosk, a bare X session) nothing would,
    // and keys typed with the pointer outside the window would go nowhere. Qt asks the window
    // manager where there is one, and sets the input focus itself once the window is mapped
    // where there is none. This happens once: later the user decides which window is active.
    mainForm_->activateWindow();
  }
  exec();
}

void TApplication::Terminate() { quit(); }

void TApplication::DestroyComponents() {
  if (!mainForm_) return;
  QWidget* form = mainForm_;
  mainForm_ = nullptr;
  form->hide();
  delete form;
}

void TApplication::HandleException(QObject*) {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  velmor::HandleException(QtProgram().GetBoxes(), title_.toStdString());
}

void TApplication::ShowException(const Exception& failure) {
  velmor::ShowException(QtProgram().GetBoxes(), title_.toStdString(), failure);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  if (receiver == this && event->type() == QEvent::LocaleChange) ReadNumberSettings();

  bool handled = false;
  Guarded(receiver, [&] { handled = QApplication::notify(receiver, event); });

  // The main form was closed: the loop ends, and with it the program.
  if (event->type() == QEvent::Close && receiver == mainForm_ && event->isAccepted()) Terminate();
  return handled;
}

}  // namespace velmor
