// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/solve_command.h"

#include "core/exceptions.h"
#include "text/format_float.h"
#include "text/str_to_float.h"

namespace velmor {
namespace {

// Written straight into the result: the texts are not copied on the way.
void Show(const Real6& stored, char separator, FourDecimalsText& text) {
  FormatFourDecimals(Real6ToExtendedBits(stored), text, separator);
}

void MakeHint(std::string_view text, SolveCommandResult& result) {
  result.kind = SolveCommandResult::Kind::Hint;
  result.hint = text;
}

// Converts `text` and stores it, or marks the result NotANumber and returns false.
bool ReadAndStore(std::string_view text, char separator, Real6& destination, SolveCommandResult& result) {
  ExtendedBits value;
  if (!TryStrToFloatBits(text, separator, value)) {
    result.kind = SolveCommandResult::Kind::NotANumber;
    result.notANumber = text;
    return false;
  }
  ExtendedToReal6(value, destination);
  return true;
}

}  // namespace

SolveCommandResult RunSolveCommand(std::string_view aText, std::string_view bText,
                                   std::string_view cText, SolverValues& values,
                                   RootFormula formula, char separator) {
  SolveCommandResult result = TrySolveCommand(aText, bText, cText, values, formula, separator);
  if (result.kind == SolveCommandResult::Kind::NotANumber)
    throw EConvertError(ConvertErrorMessage(result.notANumber));
  return result;
}

SolveCommandResult TrySolveCommand(std::string_view aText, std::string_view bText,
                                   std::string_view cText, SolverValues& values,
                                   RootFormula formula, char separator) {
  // One result, returned on every path, is built in the caller's place: the texts just
  // written are not copied out again.
  SolveCommandResult result;
  // Byte for byte: no other way of writing zero is refused before the conversion.
  if (aText == command_texts::kZero) {
    MakeHint(command_texts::kZeroAText, result);
    return result;
  }

  // Each coefficient is stored before the next text is read, so the first failing field
  // or store decides which failure is raised.
  if (!ReadAndStore(aText, separator, values.a, result) || !ReadAndStore(bText, separator, values.b, result) ||
      !ReadAndStore(cText, separator, values.c, result))
    return result;

  const SolveOutcome outcome = SolveQuadratic(values, formula);
  switch (outcome) {
    case SolveOutcome::ZeroA:  // a text other than "0" that reads as zero
      MakeHint(command_texts::kZeroAStored, result);
      return result;
    case SolveOutcome::TwoRoots:
      Show(values.x1, separator, result.x1);
      Show(values.x2, separator, result.x2);
      result.verdict = command_texts::kTwoRoots;
      break;
    case SolveOutcome::DoubleRoot:
      Show(values.x1, separator, result.x1);
      result.x2 = result.x1;
      result.verdict = command_texts::kDoubleRoot;
      break;
    case SolveOutcome::NoRealRoot:
      result.verdict = command_texts::kNoRealRoot;
      break;
  }
  result.outcome = outcome;
  Show(values.D, separator, result.discriminant);
  return result;
}

}  // namespace velmor
