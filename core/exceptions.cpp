// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exceptions.h"

#include "core/compiler.h"
#include "core/utf8.h"

namespace velmor {

// Not inlined, so that the return address is the code that constructs the failure.
VELMOR_NOINLINE Exception::Exception(std::string message)
    : message_(std::move(message)), raiseAddress_(VELMOR_RETURN_ADDRESS()) {}

std::string ComposeMessage(std::string_view pattern, std::string_view argument) {
  const auto slot = pattern.find("%s");
  if (slot == std::string_view::npos) return std::string(pattern);
  const std::size_t characters =
      utf8::CountCharacters(pattern) - 2 + utf8::CountCharacters(argument);
  if (characters > messages::kMaxComposedCharacters)
    throw EConvertError(std::string(messages::kFormatTooLong));
  std::string text;
  text.reserve(pattern.size() - 2 + argument.size());
  text.append(pattern.substr(0, slot));
  text.append(utf8::Sanitize(argument));
  text.append(pattern.substr(slot + 2));
  return text;
}

std::string ApplyFullStopRule(std::string text) {
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text.push_back('.');
  return text;
}

}  // namespace velmor
