// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cli_run.h"

#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/release.h"
#include "core/utf8.h"
#include "os/system.h"
#include "text/number_settings.h"
#include "tools/cli_arguments.h"
#include "tools/cli_lines.h"
#include "tools/encoded_input.h"
#include "core/texts.h"
#include "tools/escape.h"

namespace velmor::cli {
namespace {

constexpr std::string_view kStandardInput = "-";

class Reporter {
 public:
  Reporter(os::File error, const FileCalls& calls) : error_(error), calls_(calls) {}

  void UsageError(std::string_view reason) const {
    std::string text = Prefix();
    text.append(reason).push_back('\n');
    text.append(texts::kUsage);
    Write(text);
  }

  // The input `name` (none: standard input) is the file standard output writes to.
  void InputIsOutput(std::optional<std::string_view> name) const {
    std::string text = Prefix();
    if (name) {
      text.append(texts::kFileIsOutput);
      text.append(" '");
      AppendEscaped(utf8::Sanitize(*name), text);
      text.push_back('\'');
    } else {
      text.append(texts::kStandardInputIsOutput);
    }
    text.append(texts::kSkipped).push_back('\n');
    Write(text);
  }

  // The user's locale `name` for numbers could not be loaded; "." is used.
  void LocaleMissing(std::string_view name) const {
    std::string text = Prefix();
    text.append(texts::kLocaleMissing).append(" '");
    AppendEscaped(utf8::Sanitize(name), text);
    text.push_back('\'');
    text.append(texts::kPointUsed).push_back('\n');
    Write(text);
  }

  // Something the run needs failed for the system's reason `error`.
  void SystemFailure(os::ErrorCode error) const {
    std::string text = Prefix();
    text.append(os::ErrorText(error)).push_back('\n');
    Write(text);
  }

  // `what` failed on the file `name` (none: standard input or output) for the system's
  // reason `error`.
  void FileFailed(std::string_view what, std::optional<std::string_view> name, os::ErrorCode error) const {
    std::string text = Prefix();
    text.append(what);
    if (name) {
      text.append(" '");
      AppendEscaped(utf8::Sanitize(*name), text);
      text.push_back('\'');
    }
    text.append(": ").append(os::ErrorText(error)).push_back('\n');
    Write(text);
  }

 private:
  static std::string Prefix() { return std::string(texts::kProgramName) + ": "; }
  // Nothing is left to tell when standard error itself fails.
  void Write(std::string_view text) const {
    os::ErrorCode ignored = 0;
    detail::WriteAll(calls_, error_, text, ignored);
  }

  os::File error_;
  FileCalls calls_;
};

// Writes an answer to --help or --version.
int Inform(std::string_view text, const os::StandardFiles& files, const FileCalls& calls,
           const Reporter& report) {
  os::ErrorCode error = 0;
  if (detail::WriteAll(calls, files.output, text, error)) return kExitAnswered;
  report.FileFailed(texts::kWriteFailed, std::nullopt, error);
  return kExitFileFailed;
}

template <typename HandleLine>
int AnswerInputs(const CliOptions& options, const os::StandardFiles& files, const FileCalls& calls,
                 const Reporter& report, const LongLineRule& longLines, HandleLine handleLine) {
  static const std::vector<std::string> kOnlyStandardInput = {std::string(kStandardInput)};
  const std::vector<std::string>& inputs = options.files.empty() ? kOnlyStandardInput : options.files;

  // Each input is read through an EncodedInput, which hands on UTF-16 text as UTF-8.
  LineStream stream(files.output, kDefaultBlockSize, FileCalls{EncodedInput::Read, calls.write}, longLines);
  const std::optional<os::FileIdentity> regularOutput = os::RegularFileIdentity(files.output);
  int exitCode = kExitAnswered;
  const auto writeFailed = [&](const StreamStatus& status) {
    report.FileFailed(texts::kWriteFailed, std::nullopt, status.error);
    return kExitFileFailed;
  };
  for (const std::string& name : inputs) {
    // Opening a named pipe may wait for its writer: the answers so far go out first, and
    // they stand before any report of this file.
    if (const StreamStatus flushed = stream.Flush(); flushed.result != StreamResult::Done)
      return writeFailed(flushed);

    const bool standardInput = name == kStandardInput;
    os::ErrorCode openError = 0;
    const os::File file = standardInput ? files.input : os::OpenForReading(name, openError);
    if (file == os::kNoFile) {
      report.FileFailed(texts::kOpenFailed, name, openError);
      exitCode = kExitFileFailed;
      continue;
    }
    // Reading the file the answers are appended to would read them back and answer them,
    // without end. (Another output, such as a terminal or a pipe, is no such loop.)
    if (regularOutput && os::RegularFileIdentity(file) == regularOutput) {
      if (!standardInput) os::Close(file);
      report.InputIsOutput(standardInput ? std::nullopt : std::optional<std::string_view>(name));
      exitCode = kExitFileFailed;
      continue;
    }
    StreamStatus status;
    try {
      EncodedInput text(file, calls.read);
      status = stream.ReadLines(text.AsFile(), handleLine);
    } catch (const std::bad_alloc&) {
      // Memory per line is bounded, so this is memory that cannot be had at all: this file
      // fails, and the next one may still be read.
      status = StreamStatus{StreamResult::ReadFailed, os::OutOfMemoryError()};
    }
    if (!standardInput) os::Close(file);
    if (status.result == StreamResult::WriteFailed) return writeFailed(status);
    if (status.result == StreamResult::ReadFailed) {
      if (standardInput)
        report.FileFailed(texts::kReadFailedOnStandardInput, std::nullopt, status.error);
      else
        report.FileFailed(texts::kReadFailed, name, status.error);
      exitCode = kExitFileFailed;
    }
  }
  if (const StreamStatus flushed = stream.Flush(); flushed.result != StreamResult::Done)
    return writeFailed(flushed);
  return exitCode;
}

int AnswerSubcommand(const CliOptions& options, char separator, const os::StandardFiles& files,
                     const FileCalls& calls, const Reporter& report) {
  SolveOptions solve = options.solve;
  solve.separator = separator;
  switch (options.subcommand) {
    case Subcommand::Solve:
      return AnswerInputs(options, files, calls, report, LongLineRule{true, separator},
                          [&solve](std::string_view line, std::string& out) {
                            AppendSolveLine(line, solve, out);
                          });
    case Subcommand::Read:
      return AnswerInputs(options, files, calls, report, LongLineRule{false, separator},
                          [separator](std::string_view line, std::string& out) {
        AppendReadLine(line, separator, out);
      });
    case Subcommand::Format:
      return AnswerInputs(options, files, calls, report, LongLineRule{false, separator},
                          [separator](std::string_view line, std::string& out) {
        AppendFormatLine(line, separator, out);
      });
  }
  return kExitAnswered;
}

}  // namespace

int RunCli(std::span<const std::string_view> arguments, const os::StandardFiles& files,
           const FileCalls& calls) {
  const Reporter report(files.error, calls);
  const ParsedArguments parsed = ParseArguments(arguments);
  switch (parsed.request) {
    case Request::UsageError:
      report.UsageError(parsed.error);
      return kExitUsage;
    case Request::Help:
      return Inform(std::string(texts::kUsage).append(texts::kHelp), files, calls, report);
    case Request::Version:
      return Inform(std::string(texts::kProgramName) + " " + std::string(release::kVersion) + "\n", files, calls, report);
    case Request::Run:
      break;
  }

  // The same start as the window's: the decimal symbol, read once here and passed on.
  CliOptions options = parsed.options;
  // Windows programs expand the wildcards of their file operands themselves.
  std::vector<std::string> inputs;
  for (const std::string& operand : options.files) {
    if (operand == kStandardInput) {
      inputs.push_back(operand);
    } else {
      std::vector<std::string> expanded = os::ExpandFileOperand(operand);
      inputs.insert(inputs.end(), std::make_move_iterator(expanded.begin()), std::make_move_iterator(expanded.end()));
    }
  }
  options.files = std::move(inputs);
  char separator;
  if (options.separator) {
    separator = *options.separator;
  } else {
    ReadNumberSettings();
    separator = DecimalSeparator;
    // Every "2,5" of a German user would fail without a word of why.
    if (const std::string missing = MissingNumberLocale(); !missing.empty()) report.LocaleMissing(missing);
  }

  // Each file's lines cost bounded memory, and a file that cannot have it is skipped (see
  // AnswerInputs); should not even the stream's blocks be had, the run ends reported.
  try {
    return AnswerSubcommand(options, separator, files, calls, report);
  } catch (const std::bad_alloc&) {
    report.SystemFailure(os::OutOfMemoryError());
    return kExitFileFailed;
  }
}

}  // namespace velmor::cli
