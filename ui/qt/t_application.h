// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: the program's title, its main form, the message loop, and the
// guard in which every event is handled.
#pragma once

#include <QApplication>
#include <QLocale>
#include <QString>
#include <QTranslator>
#include <string>

namespace velmor {

class Exception;

// The title of the program from the path of its executable: the part after the last "/",
// cut at its first ".", and every character after the first in lower case.
// "/opt/VELMOR.EXE" gives "Velmor", "velmor.old.exe" gives "velmor".
QString ApplicationTitleFromPath(const QString& executablePath);

// The running program's title (TitleOfRunningProgram in Qt's lower case), from `argv0` when
// the system does not tell the program's file.
QString RunningProgramTitle(const char* argv0);

// Installs Qt's own translation for `locale` (its menus, shortcut names and dialogs) from the
// place Qt's library info names; returns it, or nullptr when Qt has none for that language.
// The application object installs the German one, whatever the user's language.
QTranslator* InstallQtTranslation(const QLocale& locale);

// Removes from the arguments Qt's options that would place, size or mirror the window:
// -qwindowgeometry (and -geometry, its name on X11) with its value, and -reverse, each also
// with two dashes. The window's place, size and layout are its own; under a window manager
// such a geometry put the window's title bar off the screen. Returns `argc`, changed.
int& DropWindowOptions(int& argc, char** argv);

class TApplication : public QApplication {
  Q_OBJECT

 public:
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  // The optional start-up hook; this program installs none.
  void Initialize() {}

  // Creates the form of class F, stores it in `reference`, and makes the first form created
  // the main form; its window is created at once, still hidden. If construction fails,
  // `reference` stays empty and the failure passes on.
  template <typename F>
  void CreateForm(F*& reference) {
    reference = nullptr;
    F* form = new F();
    reference = form;
    AdoptForm(form);
  }

  // Shows the main form and runs the message loop until the program is asked to end.
  void Run();
  // Asks the loop to end.
  void Terminate();

  const QString& Title() const { return title_; }
  // Qt's German translation, installed at creation; nullptr if Qt has none.
  QTranslator* QtTranslation() const { return qtTranslation_; }
  QWidget* MainForm() const { return mainForm_; }

  // Shows the failure in flight by the window logic's rules (an EAbort shows nothing) and
  // returns normally; to be called while a failure is being handled.
  void HandleException(QObject* sender);
  // Shows one failure's message in the error box; returns when the box is closed.
  void ShowException(const Exception& failure);

  // Runs `handler` inside the message guard: a failure that escapes it is handed to
  // HandleException with `sender`, and the caller goes on.
  template <typename Handler>
  void Guarded(QObject* sender, Handler&& handler) {
    try {
      handler();
    } catch (...) {
      HandleException(sender);
    }
  }

  // The end of the program: hides and destroys the forms this object owns.
  void DestroyComponents();

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  void AdoptForm(QWidget* form);

  QString title_;
  QTranslator* qtTranslation_ = nullptr;
  QWidget* mainForm_ = nullptr;
};

// The one application object, created by the entry sequence.
extern TApplication* Application;

}  // namespace velmor
