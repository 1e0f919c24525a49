// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exceptions.h"

#include "core/compiler.h"

namespace velmor {

// Not inlined, so that the return address is the code that constructs the failure.
VELMOR_NOINLINE Exception::Exception(std::string message)
    : message_(std::move(message)), raiseAddress_(VELMOR_RETURN_ADDRESS()) {}

bool AppendComposedMessage(std::string_view pattern, std::string_view argument, std::string& out) {
  const auto slot = pattern.find("%s");
  if (slot == std::string_view::npos) {
    out.append(pattern);
    return true;
  }
  // An argument of no more bytes than the room has no more characters: only a longer one
  // needs counting.
  const std::size_t room = ArgumentRoom(pattern);
  if (argument.size() > room && utf8::CountCharacters(argument) > room) return false;
  out.append(pattern.substr(0, slot));
  utf8::AppendSanitized(argument, out);
  out.append(pattern.substr(slot + 2));
  return true;
}

std::string ComposeMessage(std::string_view pattern, std::string_view argument) {
  std::string text;
  if (!AppendComposedMessage(pattern, argument, text)) throw EConvertError(std::string(messages::kFormatTooLong));
  return text;
}

std::string ApplyFullStopRule(std::string text) {
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text.push_back('.');
  return text;
}

}  // namespace velmor
