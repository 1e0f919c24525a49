// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/real6.h"

#include "core/exceptions.h"

namespace velmor::real6_detail {

// Kept out of line: the narrowing is inlined everywhere, the failure is rare.
void RaiseOverflow() { throw EOverflow(); }

}  // namespace velmor::real6_detail
