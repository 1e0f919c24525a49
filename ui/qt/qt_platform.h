// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window logic's platform on Qt: measuring in Qt's fonts, the boxes, the end of the
// program, the application object as the entry sequence sees it, and the conversions of
// points, sizes, rectangles and texts.
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <string>
#include <string_view>

#include "ui/geometry.h"
#include "ui/platform.h"

namespace velmor {

inline QPoint ToQPoint(Point p) { return QPoint(p.x, p.y); }
inline QSize ToQSize(Size s) { return QSize(s.width, s.height); }
inline QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.width, r.height); }
inline Point FromQPoint(QPoint p) { return Point{p.x(), p.y()}; }
inline Size FromQSize(QSize s) { return Size{s.width(), s.height()}; }
inline Rect FromQRect(const QRect& r) { return Rect{r.x(), r.y(), r.width(), r.height()}; }

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The window's fonts measured on the primary screen.
class QtMeasuring : public platform::Measuring {
 public:
  int PixelsPerInch() const override;
  Size TextExtent(const FontSpec& font, std::string_view text) const override;
  int LineHeight(const FontSpec& font) const override;
};

// The box font `font` measured: a run's advance width and the font's height; a text wrapped
// at a width.
class QtBoxMeasuring : public platform::BoxMeasuring {
 public:
  explicit QtBoxMeasuring(const QFont& font) : font_(font) {}
  Size TextExtent(std::string_view text) const override;
  Size WrappedTextExtent(std::string_view text, int maxWidth) const override;

 private:
  QFont font_;
};

// The program's boxes and its end on Qt; one for the whole run.
platform::Program& QtProgram();

// The application object (Application) as the entry sequence drives it: CreateForm makes
// Form1.
class QtApplicationSteps : public platform::Application {
 public:
  std::string Title() const override;
  void Initialize() override;
  void CreateForm() override;
  void Run() override;
};

}  // namespace velmor
