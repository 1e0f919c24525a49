// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/number_settings.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>

namespace velmor {

char DecimalSeparator = '.';

void ReadNumberSettings() {
  char symbol = '.';
  // A locale object of our own: the process-wide locale stays as it is, so the C library
  // and Qt keep reading "." where they expect it.
  if (locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr))) {
    const char* radix = nl_langinfo_l(RADIXCHAR, numeric);
    // One byte only, and ASCII: a longer symbol, or a byte of a multi-byte character,
    // cannot stand for one character of our UTF-8 texts.
    if (radix && radix[0] != '\0' && radix[1] == '\0' && static_cast<unsigned char>(radix[0]) < 0x80)
      symbol = radix[0];
    freelocale(numeric);
  }
  DecimalSeparator = symbol;
}

std::string MissingNumberLocale() {
  std::string name;
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) {
      name = value;
      break;
    }
  }
  if (name.empty() || name == "C" || name == "POSIX") return {};
  if (locale_t numeric = newlocale(LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(nullptr))) {
    freelocale(numeric);
    return {};
  }
  return name;
}

}  // namespace velmor
