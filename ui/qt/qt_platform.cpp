// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/qt_platform.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "ui/qt/error_box.h"
#include "ui/qt/halt.h"
#include "ui/qt/last_resort_box.h"
#include "ui/qt/t_application.h"
#include "ui/qt/t_form1.h"
#include "ui/qt/t_message_form.h"
#include "ui/qt/window_fonts.h"

namespace velmor {

int QtMeasuring::PixelsPerInch() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // lround takes a fractional density to the nearest whole number, so 95.6 gives 96 where a plain
  // cast would give 95.
  return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : kDesignPixelsPerInch;
}

Size QtMeasuring::TextExtent(const FontSpec& font, std::string_view text) const {
  return FromQSize(QFontMetrics(ToQFont(font)).size(Qt::TextSingleLine | Qt::TextExpandTabs, ToQString(text)));
}

int QtMeasuring::LineHeight(const FontSpec& font) const { return QFontMetrics(ToQFont(font)).height(); }

Size QtBoxMeasuring::TextExtent(std::string_view text) const {
  const QFontMetrics metrics(font_);
  // The height comes from the font alone, so an empty text measures width 0 but still a full line
  // high.
  return Size{metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

Size QtBoxMeasuring::WrappedTextExtent(std::string_view text, int maxWidth) const {
  // The limit is 16,777,216 pixels high, so in practice only maxWidth shapes the result. Lines
  // break between words, so a single word wider than maxWidth makes the returned width exceed it.
  const QRect limit(0, 0, maxWidth, 1 << 24);
  return FromQSize(QFontMetrics(font_)
                       .boundingRect(limit, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs,
                                     ToQString(text))
                       .size());
}

namespace {

class QtBoxes : public platform::Boxes {
 public:
  // The velmor:: qualifier is needed in these overrides: the member names hide the free functions,
  // and an unqualified call here would call itself without end.
  void ShowMessage(std::string_view text) override { velmor::ShowMessage(text); }
  void ShowErrorBox(std::string_view caption, std::string_view text) override {
    velmor::ShowErrorBox(ToQString(caption), ToQString(text));
  }
  void ShowLastResortBox(std::string_view text) override { velmor::ShowLastResortBox(std::string(text)); }
};

class QtProgramShell : public platform::Program {
 public:
  platform::Boxes& GetBoxes() override { return boxes_; }

 protected:
  // Halt does not return, so no code after a call to this runs.
  void EndProcess(int exitCode) override { velmor::Halt(exitCode); }

 private:
  QtBoxes boxes_;
};

}  // namespace

platform::Program& QtProgram() {
  static QtProgramShell program;
  return program;
}

// Inside the class, "Application" names the interface; the object is velmor::Application.
std::string QtApplicationSteps::Title() const {
  // Before the application object exists the title is empty; the three steps below need the object
  // to exist already.
  return velmor::Application ? velmor::Application->Title().toStdString() : std::string();
}
void QtApplicationSteps::Initialize() { velmor::Application->Initialize(); }
void QtApplicationSteps::CreateForm() { velmor::Application->CreateForm(Form1); }
// CreateForm must come first: without a main form the loop starts with no window shown.
void QtApplicationSteps::Run() { velmor::Application->Run(); }

}  // namespace velmor
