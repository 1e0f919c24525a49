// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's fonts on Qt.
//
// "MS Sans Serif" is not on this system. DejaVu Sans (Debian fonts-dejavu-core) at the same
// pixel heights has the same text height of 13 pixels, so the controls keep their places; its
// glyphs are a little wider, which only the labels that size themselves to their text show.
#pragma once

#include <QFont>

#include "ui/window_fonts.h"

namespace velmor {

// The Qt font for `planned`, in the family that stands in for the layout's face.
QFont ToQFont(const FontSpec& planned);

}  // namespace velmor
