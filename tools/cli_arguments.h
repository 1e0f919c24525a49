// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of velmor-cli:
//   velmor-cli solve  [--separator C] [--naive-roots] [--values] [FILE...]
//   velmor-cli read   [--separator C] [FILE...]
//   velmor-cli format [--separator C] [FILE...]
//   velmor-cli --help | -h | /? | --version
//
// Options and file operands may be mixed; after "--" every argument is a file operand, even
// one that begins with "-". The operand "-" is standard input; without operands standard
// input is read. "--help", "-h", "/?" (as Windows programs take it) and "--version" are also
// taken after a subcommand. As with
// GNU tools, "--separator=C" is "--separator C", and a long option may be shortened to any
// prefix that no other option of the subcommand begins with ("--sep", "--n"; not "--v" after
// solve, which has --values and --version).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/cli_lines.h"

namespace velmor::cli {

enum class Subcommand { Solve, Read, Format };

struct CliOptions {
  Subcommand subcommand = Subcommand::Solve;
  // The decimal symbol chosen with --separator; without it the user's locale decides.
  std::optional<char> separator;
  SolveOptions solve;  // solve only
  // The inputs in order; "-" is standard input. Empty: standard input.
  std::vector<std::string> files;
};

enum class Request { Run, Help, Version, UsageError };

struct ParsedArguments {
  Request request = Request::UsageError;
  CliOptions options;  // for Run
  std::string error;   // for UsageError: the reason, a short German text
};

// `arguments` are those after the program name. The separator must be one printable ASCII
// character that cannot be part of a number: a control character such as "\n" or TAB would
// break the output's lines and fields, a byte of a multi-byte character is no character of
// a UTF-8 text, and a digit, sign, exponent letter or space would make a number ambiguous
// ("2,5" written with the separator "0" would be "205000").
ParsedArguments ParseArguments(std::span<const std::string_view> arguments);

}  // namespace velmor::cli
