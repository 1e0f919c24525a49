// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/number_settings.h"

#include "os/system.h"

namespace velmor {

char DecimalSeparator = '.';

void ReadNumberSettings() { DecimalSeparator = os::ReadDecimalSymbol(); }

std::string MissingNumberLocale() { return os::MissingNumberLocale(); }

}  // namespace velmor
