// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/win32_platform.h"

#include "os/windows/wide_text.h"

namespace velmor::win32 {

// Creates GDI fonts on demand and measures text with them. Get keeps one handle per face, height
// and weight, and this destructor deletes them all, so callers only borrow a handle. The measuring
// functions borrow the screen's device context, select a font, measure, then put the old font back
// before releasing the context. Window text takes its fonts from the shared cache, while box text
// uses the handle given to its measurer.
Fonts::~Fonts() {
  for (auto& [planned, font] : fonts_) DeleteObject(font);
}

HFONT Fonts::Get(const FontSpec& planned) {
  // The key owns a copy of the face name, since FontSpec holds only a view that may not outlive
  // the cache.
  const auto key = std::make_tuple(std::string(planned.face), planned.pixelHeight, planned.bold);
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  LOGFONTW font{};
  // A negative height asks for the character height, without the internal leading.
  font.lfHeight = -planned.pixelHeight;
  font.lfWeight = planned.bold ? FW_BOLD : FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
  const std::wstring face = os::Wide(planned.face);
  // The name field holds LF_FACESIZE characters including the terminator, so a longer face name is
  // cut to 31.
  lstrcpynW(font.lfFaceName, face.c_str(), LF_FACESIZE);
  HFONT made = CreateFontIndirectW(&font);
  // The stock font is cached under the requested key too, so a failed creation is not tried again.
  if (!made) made = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  fonts_.emplace(key, made);
  return made;
}

Fonts& WindowFonts() {
  static Fonts fonts;
  return fonts;
}

SIZE DrawnTextExtent(HFONT font, std::wstring_view text, int width, UINT format) {
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  RECT rect{0, 0, width, 0};
  // With DT_CALCRECT nothing is drawn and the rectangle is resized to the text. The incoming width
  // limits the lines only when the format breaks words, which is why a single-line caller can pass
  // 0.
  DrawTextW(dc, text.data(), static_cast<int>(text.size()), &rect, format | DT_CALCRECT);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

int Win32Measuring::PixelsPerInch() const {
  HDC dc = GetDC(nullptr);
  const int pixelsPerInch = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  return pixelsPerInch > 0 ? pixelsPerInch : kDesignPixelsPerInch;
}

Size Win32Measuring::TextExtent(const FontSpec& font, std::string_view text) const {
  const SIZE extent = DrawnTextExtent(WindowFonts().Get(font), os::Wide(text), 0,
                                      DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX | DT_LEFT | DT_TOP);
  return Size{extent.cx, extent.cy};
}

int Win32Measuring::LineHeight(const FontSpec& font) const {
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, WindowFonts().Get(font));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return metrics.tmHeight;
}

Size Win32BoxMeasuring::TextExtent(std::string_view text) const {
  const std::wstring wide = os::Wide(text);
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font_);
  SIZE extent{};
  // This call neither expands tabs nor breaks lines, unlike the wrapped measurement below.
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return Size{extent.cx, extent.cy};
}

Size Win32BoxMeasuring::WrappedTextExtent(std::string_view text, int maxWidth) const {
  const SIZE extent = DrawnTextExtent(font_, os::Wide(text), maxWidth,
                                      DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_LEFT | DT_TOP);
  return Size{extent.cx, extent.cy};
}

}  // namespace velmor::win32
