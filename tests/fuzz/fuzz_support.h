// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: stopping with a readable report when a property fails.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace velmor::fuzz {

// Prints the broken property and aborts, so that libFuzzer saves the input as a crash.
[[noreturn]] inline void PropertyFailed(const std::string& what) {
  std::fprintf(stderr, "\nproperty failed: %s\n", what.c_str());
  std::abort();
}

inline void Require(bool holds, const std::string& what) {
  if (!holds) PropertyFailed(what);
}

}  // namespace velmor::fuzz
