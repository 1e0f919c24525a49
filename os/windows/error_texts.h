// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// German texts of our own for the system's common failure reasons on Windows, for users
// whose system speaks another language: velmor-cli's sentences are German, and the reason
// ends them.
#pragma once

#include <string_view>

namespace velmor::os::windows {

// The text for the system's error code `error` (without a full stop), or empty when it is
// none of the common ones.
std::string_view GermanErrorText(unsigned long error);

}  // namespace velmor::os::windows
