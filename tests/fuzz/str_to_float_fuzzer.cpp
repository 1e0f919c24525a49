// StrToFloat on arbitrary bytes. Byte 0 picks the separator (bits 0-2), the caller's control
// word (bits 3-5) and whether flags are pending before the call (bit 7); the rest is the
// text. Checked: the caller's control word comes back unchanged, no exception flag is left
// pending, and the result or the message is exactly the model's.
#include <cstdint>
#include <string_view>

#include "core/exceptions.h"
#include "core/fpu.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/reference/reference_text.h"
#include "text/number_settings.h"
#include "text/str_to_float.h"

using namespace velmor;

namespace {

// Callers' control words: every exception stays masked, precision and rounding vary.
constexpr std::uint16_t kCallerControlWords[] = {0x037F, 0x027F, 0x007F, 0x077F, 0x0B7F, 0x0F7F,
                                                 fpu::kStandingControlWord};
// Odd separators too: velmor-cli accepts any printable ASCII character as the symbol.
constexpr char kSeparators[] = {',', '.', ';', 'x', 'E', '5', '-', ' '};

// Leaves an overflow and an inexact flag pending, as a caller's earlier work might.
void RaisePendingFlags() {
  volatile long double big = 1e4000L;
  volatile long double product = big * big;
  (void)product;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t setup = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const char separator = kSeparators[setup & 7];
  const std::uint16_t callerControl = kCallerControlWords[(setup >> 3) % 7];

  DecimalSeparator = separator;
  fpu::ClearExceptions();
  fpu::SetControlWord(callerControl);
  if (setup & 0x80) RaisePendingFlags();

  bool ok = true;
  ExtendedBits value{};
  std::string message;
  try {
    value = BitsOf(StrToFloat(text));
  } catch (const EConvertError& e) {
    ok = false;
    message = e.Message();
  }
  const std::uint16_t controlAfter = fpu::ControlWord();
  const std::uint16_t pending = fpu::StatusWord() & 0x3F;
  fpu::ClearExceptions();
  fpu::SetControlWord(fpu::kStandingControlWord);

  fuzz::Require(controlAfter == callerControl, "control word not restored");
  fuzz::Require(pending == 0, "exception flag left pending");
  const reference::ReadResult expected = reference::ReadNumber(text, separator);
  fuzz::Require(ok == expected.ok, ok ? "accepted a text the model refuses"
                                      : "refused a text the model accepts: " + message);
  if (ok)
    fuzz::Require(value == expected.value,
                  "value " + reference::Hex(value) + ", model " + reference::Hex(expected.value));
  else
    fuzz::Require(message == expected.message, "message differs: " + message);
  return 0;
}
