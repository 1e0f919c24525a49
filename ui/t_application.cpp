// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/t_application.h"

#include <QEvent>
#include <QLibraryInfo>
#include <QWidget>
#include <new>

#include "core/exceptions.h"
#include "core/messages.h"
#include "os/system.h"
#include "text/number_settings.h"
#include "ui/error_box.h"
#include "ui/last_resort.h"

namespace velmor {

TApplication* Application = nullptr;

namespace {
// The system reports at most this many characters of the executable's path.
constexpr qsizetype kMaxPathCharacters = 255;
}  // namespace

QString ApplicationTitleFromPath(const QString& executablePath) {
  const QString path = executablePath.left(kMaxPathCharacters);
  QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  if (dot >= 0) name.truncate(dot);
  if (name.isEmpty()) return name;
  // The first character keeps its case; a character outside the BMP counts as one.
  const qsizetype firstLength = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
  return name.left(firstLength) + name.mid(firstLength).toLower();
}

QString ExecutablePath(const char* argv0) {
  const QString resolved = QString::fromStdString(os::ExecutablePath());
  if (!resolved.isEmpty()) return resolved;
  return argv0 ? QString::fromLocal8Bit(argv0) : QString();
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

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), title_(ApplicationTitleFromPath(ExecutablePath(argc > 0 ? argv[0] : nullptr))) {
  // The title is the program's name outside its window (task switcher, WM_CLASS). No display
  // name is set: Qt would append it to the main window's title bar.
  setApplicationName(title_);
  setApplicationVersion(QStringLiteral(VELMOR_VERSION));
  // Closing the main form ends the loop through Terminate, whatever other windows exist.
  setQuitOnLastWindowClosed(false);
  // Every text of Qt's that a user can meet (the fields' menu, the scroll bars' menu, the
  // names of keys such as "Strg+C") in the user's language.
  qtTranslation_ = InstallQtTranslation(QLocale::system());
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
  if (mainForm_) mainForm_->show();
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
  try {
    throw;
  } catch (const EAbort&) {
    // A silent failure: never shown.
  } catch (const Exception& failure) {
    ShowException(failure);
  } catch (const std::bad_alloc&) {
    // Memory exhausted reaches us as the C++ run time's failure.
    ShowException(EOutOfMemory());
  } catch (...) {
    // Not one of our failure objects: the last-resort box, and the program goes on.
    ShowLastResortBox(LastResortTextForCurrentFailure());
  }
}

void TApplication::ShowException(const Exception& failure) {
  ShowErrorBox(title_, QString::fromStdString(ApplyFullStopRule(failure.Message())));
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
