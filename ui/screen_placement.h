// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping a top-level window on its screen.
#pragma once

#include "ui/geometry.h"

namespace velmor {

// The top-left corner at which a window with the outer bounds `designed` lies inside
// `available`: its own corner where it fits; otherwise moved, never resized, just far enough
// to lie inside. A window wider or taller than the area is aligned with the area's left or top
// edge, so that its title bar and system menu stay reachable.
// In 640 × 512: (200, 108) 544 × 375 gives (96, 108); in 1280 × 1024 it stays at (200, 108).
Point KeepInside(const Rect& designed, const Rect& available);

}  // namespace velmor
