#include "tools/escape.h"

#include <algorithm>
#include <array>

namespace velmor::cli {
namespace {

// The bytes that are escaped, looked up rather than compared: messages are copied through
// here a byte at a time.
constexpr auto kEscapedBytes = [] {
  std::array<bool, 256> table{};
  for (int byte = 0; byte < 0x20; ++byte) table[byte] = true;
  table[0x7F] = true;
  table['\\'] = true;
  return table;
}();

bool NeedsEscape(char ch) { return kEscapedBytes[static_cast<unsigned char>(ch)]; }

void AppendEscapeOf(char ch, std::string& out) {
  out.push_back('\\');
  switch (ch) {
    case '\\': out.push_back('\\'); return;
    case '\t': out.push_back('t'); return;
    case '\r': out.push_back('r'); return;
    case '\n': out.push_back('n'); return;
    default: break;
  }
  constexpr char kHexDigits[] = "0123456789abcdef";
  const auto byte = static_cast<unsigned char>(ch);
  out.push_back('x');
  out.push_back(kHexDigits[byte >> 4]);
  out.push_back(kHexDigits[byte & 0xF]);
}

}  // namespace

void AppendEscaped(std::string_view text, std::string& out) {
  // Runs of plain bytes are copied whole: most messages hold no byte to escape at all.
  auto plainStart = text.begin();
  for (;;) {
    const auto special = std::find_if(plainStart, text.end(), NeedsEscape);
    out.append(plainStart, special);
    if (special == text.end()) return;
    AppendEscapeOf(*special, out);
    plainStart = special + 1;
  }
}

}  // namespace velmor::cli
