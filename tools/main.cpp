// velmor-cli: the window's computations for scripts, one output line per input line.
#include <string_view>
#include <vector>

#include <unistd.h>

#include "text/number_settings.h"
#include "tools/cli_arguments.h"
#include "tools/cli_lines.h"
#include "tools/cli_texts.h"
#include "tools/line_stream.h"

namespace {

using namespace velmor::cli;

constexpr int kExitUsage = 2;
constexpr int kExitStreamFailed = 1;

void ReportError(std::string_view message, bool withUsage) {
  std::string text = "velmor-cli: ";
  text.append(message).push_back('\n');
  if (withUsage) text.append(texts::kUsage);
  detail::WriteAll(STDERR_FILENO, text);
}

StreamResult Run(const CliOptions& options) {
  switch (options.subcommand) {
    case Subcommand::Solve:
      return StreamLines(STDIN_FILENO, STDOUT_FILENO,
                         [&solve = options.solve](std::string_view line, std::string& out) {
                           AppendSolveLine(line, solve, out);
                         });
    case Subcommand::Read:
      return StreamLines(STDIN_FILENO, STDOUT_FILENO, AppendReadLine);
    case Subcommand::Format:
      return StreamLines(STDIN_FILENO, STDOUT_FILENO, AppendFormatLine);
  }
  return StreamResult::Done;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const ParsedArguments parsed = ParseArguments(arguments);
  if (!parsed.options) {
    ReportError(parsed.error, true);
    return kExitUsage;
  }

  // The same start as the window's: the decimal symbol.
  if (parsed.options->separator)
    velmor::DecimalSeparator = *parsed.options->separator;
  else
    velmor::ReadNumberSettings();

  switch (Run(*parsed.options)) {
    case StreamResult::Done:
      return 0;
    case StreamResult::ReadFailed:
      ReportError(texts::kReadFailed, false);
      return kExitStreamFailed;
    case StreamResult::WriteFailed:
      ReportError(texts::kWriteFailed, false);
      return kExitStreamFailed;
  }
  return 0;
}
