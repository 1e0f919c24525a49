// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window logic's platform on Win32: the window's fonts, measured with GDI, and the
// conversions between the logic's rectangles and texts and the system's.
#pragma once

#include <windows.h>

#include <map>
#include <string>

#include "ui/geometry.h"
#include "ui/platform.h"
#include "ui/window_fonts.h"

namespace velmor::win32 {

inline RECT ToRECT(const Rect& r) { return RECT{r.left, r.top, r.Right(), r.Bottom()}; }
inline Rect FromRECT(const RECT& r) { return Rect{r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// The window's fonts, made once for each font asked for and kept for the whole run. The face the
// layout names goes to the system's font mapper, which takes its own substitute where it has
// no font of that name.
class Fonts {
 public:
  Fonts() = default;
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
  HFONT Get(const FontSpec& planned);

 private:
  std::map<std::tuple<std::string, int, bool>, HFONT> fonts_;
};

// The program's one set of window fonts.
Fonts& WindowFonts();

// Width and height of `text` drawn in `font` with `format` (DT_CALCRECT is added), into lines
// at most `width` wide when the format wraps.
SIZE DrawnTextExtent(HFONT font, std::wstring_view text, int width, UINT format);

// The window's fonts measured on the screen (the primary one: the program is aware of the
// system's pixels per inch, not of each monitor's).
class Win32Measuring : public platform::Measuring {
 public:
  int PixelsPerInch() const override;
  Size TextExtent(const FontSpec& font, std::string_view text) const override;
  int LineHeight(const FontSpec& font) const override;
};

// The boxes' font measured: a run with GetTextExtentPoint, a wrapped text with DrawText.
class Win32BoxMeasuring : public platform::BoxMeasuring {
 public:
  explicit Win32BoxMeasuring(HFONT font) : font_(font) {}
  Size TextExtent(std::string_view text) const override;
  Size WrappedTextExtent(std::string_view text, int maxWidth) const override;

 private:
  HFONT font_;
};

}  // namespace velmor::win32
