// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as assistive technology meets it: a frame named by its title, with the
// controls directly under it (the scrolling parts between them are no level of their own).
#pragma once

namespace velmor {

// Installs the accessibility factory for forms; called once, before the first form shows.
void InstallFormAccessibility();

}  // namespace velmor
