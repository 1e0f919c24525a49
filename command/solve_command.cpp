#include "command/solve_command.h"

#include "text/format_float.h"
#include "text/str_to_float.h"

namespace velmor {
namespace {

// Written straight into the result: the texts are not copied on the way.
void Show(const Real6& stored, FourDecimalsText& text) { FormatFourDecimals(Real6ToExtendedBits(stored), text); }

void MakeHint(std::string_view text, SolveCommandResult& result) {
  result.kind = SolveCommandResult::Kind::Hint;
  result.hint = text;
}

}  // namespace

SolveCommandResult RunSolveCommand(std::string_view aText, std::string_view bText,
                                   std::string_view cText, SolverValues& values,
                                   RootFormula formula) {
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
  ExtendedToReal6(StrToFloatBits(aText), values.a);
  ExtendedToReal6(StrToFloatBits(bText), values.b);
  ExtendedToReal6(StrToFloatBits(cText), values.c);

  const SolveOutcome outcome = SolveQuadratic(values, formula);
  switch (outcome) {
    case SolveOutcome::ZeroA:  // a text other than "0" that reads as zero
      MakeHint(command_texts::kZeroAStored, result);
      return result;
    case SolveOutcome::TwoRoots:
      Show(values.x1, result.x1);
      Show(values.x2, result.x2);
      result.verdict = command_texts::kTwoRoots;
      break;
    case SolveOutcome::DoubleRoot:
      Show(values.x1, result.x1);
      result.x2 = result.x1;
      result.verdict = command_texts::kDoubleRoot;
      break;
    case SolveOutcome::NoRealRoot:
      result.verdict = command_texts::kNoRealRoot;
      break;
  }
  result.outcome = outcome;
  Show(values.D, result.discriminant);
  return result;
}

}  // namespace velmor
