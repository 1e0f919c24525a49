// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// StrToFloat on arbitrary bytes. Byte 0 picks the separator (bits 0-2), the x87 control word
// in force (bits 3-5) and whether x87 flags are pending before the call (bit 7); the rest is
// the text. Checked: the result or the message is exactly the model's, whatever the x87 is
// set to, and the x87's control word and flags are left as they were (on x86-64). And the
// short equivalent that velmor-cli reads in place of an over-long text (LongNumberText, fed
// in two pieces) reads to the same value or fails alike, with the same message when the text
// is long enough for the one message of over-long texts.
#include <cstdint>
#include <string_view>

#include "core/exceptions.h"
#include "core/utf8.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/reference/reference_text.h"
#include "text/number_settings.h"
#include "text/str_to_float.h"
#if defined(__x86_64__)
#include "tests/support/x87.h"
#endif

using namespace velmor;

namespace {

// Odd separators too: velmor-cli accepts any printable ASCII character as the symbol.
constexpr char kSeparators[] = {',', '.', ';', 'x', 'E', '5', '-', ' '};

#if defined(__x86_64__)
// x87 control words: every exception stays masked, precision and rounding vary.
constexpr std::uint16_t kControlWords[] = {0x037F, 0x027F, 0x007F, 0x077F, 0x0B7F, 0x0F7F, 0x037F};

// Sets the x87 as the byte asks; pending flags: an overflow and an inexact, as earlier work
// might leave them.
void PrepareX87(std::uint8_t setup) {
  x87::SetControlWord(x87::kStandingControlWord);
  if (setup & 0x80) x87::Multiply({~std::uint64_t{0}, 0x7FFE}, {~std::uint64_t{0}, 0x7FFE});
  x87::SetControlWord(kControlWords[(setup >> 3) % 7]);
}

std::uint32_t X87State() { return std::uint32_t{x87::ControlWord()} << 16 | (x87::StatusWord() & 0x3F); }

void RestoreX87() {
  x87::ClearExceptions();
  x87::SetControlWord(x87::kStandingControlWord);
}
#else
void PrepareX87(std::uint8_t) {}
std::uint32_t X87State() { return 0; }
void RestoreX87() {}
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t setup = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const char separator = kSeparators[setup & 7];

  DecimalSeparator = separator;
  PrepareX87(setup);
  const std::uint32_t stateBefore = X87State();

  bool ok = true;
  ExtendedBits value{};
  std::string message;
  try {
    value = (StrToFloat(text)).bits();
  } catch (const EConvertError& e) {
    ok = false;
    message = e.Message();
  }
  const std::uint32_t stateAfter = X87State();
  RestoreX87();

  fuzz::Require(stateAfter == stateBefore, "x87 control word or flags changed");
  const reference::ReadResult expected = reference::ReadNumber(text, separator);
  fuzz::Require(ok == expected.ok, ok ? "accepted a text the model refuses"
                                      : "refused a text the model accepts: " + message);
  if (ok)
    fuzz::Require(value == expected.value,
                  "value " + reference::Hex(value) + ", model " + reference::Hex(expected.value));
  else
    fuzz::Require(message == expected.message, "message differs: " + message);

  LongNumberText compact(separator);
  const std::size_t split = text.size() / 2;
  compact.Append(text.substr(0, split));
  compact.Append(text.substr(split));
  const std::string equivalent = compact.Equivalent();
  ExtendedBits shortened{};
  fuzz::Require(TryStrToFloatBits(equivalent, separator, shortened) == ok, "the short equivalent reads otherwise");
  if (ok) fuzz::Require(shortened == value, "the short equivalent has another value");
  if (!ok && utf8::CountCharacters(text) > 4061)
    fuzz::Require(ConvertErrorMessage(equivalent) == message, "the short equivalent fails otherwise");
  return 0;
}
