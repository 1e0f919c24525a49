// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The C-library peer of `velmor-cli solve`: the same line loop (blocks of 1 MiB read, lines
// split at "\n", output gathered and written in blocks of 1 MiB), the same input and the
// same shape of output, but every number read with strtold, solved with the textbook formula
// in long double and written with snprintf("%.4Lf"). It exists to be timed against the tool.
//
//   velmor-textbook-cli solve [--separator CHAR] < equations > answers
//
// The separator is accepted for the same command line and ignored: strtold and snprintf use
// the C locale's ".".
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 20;

// `text` (its field separator already replaced by NUL) as a number, or false unless the
// whole text is one.
bool ReadNumber(const char* text, long double& value) {
  char* end = nullptr;
  value = std::strtold(text, &end);
  return end != text && *end == '\0';
}

void AppendNumber(long double value, std::string& out) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%.4Lf", value);
  out.push_back('\t');
  out.append(buffer, static_cast<std::size_t>(length));
}

// One line (NUL-terminated, writable) answered as "ok D x1 x2 verdict", "hint ..." or
// "error ...", fields separated by TAB.
void AnswerLine(char* line, std::string& out) {
  char* fields[3] = {line, nullptr, nullptr};
  for (int i = 1; i < 3; ++i) {
    char* tab = std::strchr(fields[i - 1], '\t');
    if (tab == nullptr) {
      out.append("error\tnot three fields\n");
      return;
    }
    *tab = '\0';
    fields[i] = tab + 1;
  }
  long double a, b, c;
  if (!ReadNumber(fields[0], a) || !ReadNumber(fields[1], b) || !ReadNumber(fields[2], c)) {
    out.append("error\tnot a number\n");
    return;
  }
  if (a == 0) {
    out.append("hint\ta must not be zero\n");
    return;
  }
  const long double discriminant = b * b - 4 * a * c;
  out.append("ok");
  AppendNumber(discriminant, out);
  if (discriminant > 0) {
    const long double root = std::sqrt(discriminant);
    AppendNumber((-b + root) / (2 * a), out);
    AppendNumber((-b - root) / (2 * a), out);
    out.append("\ttwo solutions\n");
  } else if (discriminant == 0) {
    AppendNumber(-b / (2 * a), out);
    AppendNumber(-b / (2 * a), out);
    out.append("\tone solution\n");
  } else {
    out.append("\t\t\tno solution\n");
  }
}

bool WriteAll(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (written < 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

int main() {
  std::string input, output;
  input.reserve(2 * kBlockSize);
  output.reserve(2 * kBlockSize);
  std::size_t start = 0;  // first byte of the unfinished line in `input`
  for (;;) {
    input.erase(0, start);
    start = 0;
    const std::size_t kept = input.size();
    input.resize(kept + kBlockSize);
    const ssize_t got = ::read(STDIN_FILENO, input.data() + kept, kBlockSize);
    if (got < 0) return 1;
    input.resize(kept + static_cast<std::size_t>(got));
    if (got == 0) break;
    for (;;) {
      char* newline = static_cast<char*>(std::memchr(input.data() + start, '\n', input.size() - start));
      if (newline == nullptr) break;
      *newline = '\0';
      if (newline > input.data() + start && newline[-1] == '\r') newline[-1] = '\0';
      AnswerLine(input.data() + start, output);
      start = static_cast<std::size_t>(newline - input.data()) + 1;
    }
    if (output.size() >= kBlockSize) {
      if (!WriteAll(output)) return 1;
      output.clear();
    }
  }
  if (start < input.size()) {  // a last line without "\n"
    input.push_back('\0');
    AnswerLine(input.data() + start, output);
  }
  return WriteAll(output) ? 0 : 1;
}
