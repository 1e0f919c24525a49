// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the user reads, in one place: the failures' messages, the solve command's
// hints and verdicts, the window's title and captions, the boxes, the start without a
// display, and velmor-cli. The window (on every platform), the boxes, velmor-cli and the tests
// read them from here; nothing else spells them out. All are UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The German message texts of the failures, as stored; the error box adds the full stop.
namespace velmor::messages {

// "%s" stands for the text that could not be read; see ComposeMessage.
inline constexpr std::string_view kInvalidFloat = "'%s' ist kein gültiger Fließkommawert";
inline constexpr std::string_view kFormatTooLong = "Format-Ergebnis länger als 4096 Zeichen";
inline constexpr std::string_view kResourceNotFound = "Ressource %s nicht gefunden";
// The system refuses to register a window class while the program starts.
inline constexpr std::string_view kWindowClassFailed = "Fehler beim Erzeugen einer Fensterklasse";

inline constexpr std::string_view kOutOfMemory = "Speicher reicht nicht aus";
inline constexpr std::string_view kInvalidPointer = "Ungültige Zeigeroperation";
inline constexpr std::string_view kDivByZero = "Division durch Null";
inline constexpr std::string_view kRangeError = "Bereichsüberschreitung";
inline constexpr std::string_view kIntOverflow = "Integer-Überlauf";
inline constexpr std::string_view kInvalidOp = "Fehler bei Fließkommaoperation";
inline constexpr std::string_view kZeroDivide = "Fließkommadivision durch Null";
inline constexpr std::string_view kOverflow = "Überlauf bei Fließkommaoperation";
inline constexpr std::string_view kUnderflow = "Unterlauf bei Fließkommaoperation";
inline constexpr std::string_view kInvalidCast = "Ungültige Typumwandlung";
inline constexpr std::string_view kStackOverflow = "Stack-Überlauf";
inline constexpr std::string_view kPrivilege = "Priviligierte Instruktion";
inline constexpr std::string_view kControlC = "Strg-C gedrückt";

// A composed message may hold at most this many characters.
inline constexpr std::size_t kMaxComposedCharacters = 4096;

}  // namespace velmor::messages

// The solve command's texts ("Lösung").
namespace velmor::command_texts {
inline constexpr std::string_view kZero = "0";  // the one text of Edit1 refused unconverted
inline constexpr std::string_view kZeroAText = "a muss ungleich Null sein!";
inline constexpr std::string_view kZeroAStored = "a muss ungleich Null sein!!";
inline constexpr std::string_view kErrorMark = "Fehler";  // written into Edit1 after a hint
inline constexpr std::string_view kTwoRoots = "genau 2 Lösungen";
inline constexpr std::string_view kDoubleRoot = "genau 1 Lösung (doppelte Nullstelle!)";
inline constexpr std::string_view kNoRealRoot = "keine Lösung";
}  // namespace velmor::command_texts

// The main window: its title, the captions of its labels and buttons (exact, spaces
// included), the names by which assistive technology reads fields and results, and the
// menu of a result text.
namespace velmor::window_texts {
inline constexpr std::string_view kTitle = "Quadratische Gleichung";
inline constexpr std::string_view kHeading = "Lösung der Quadratischen Gleichung ax²+bx+c=0";
inline constexpr std::string_view kLetterA = "a";
inline constexpr std::string_view kXSquaredPlus = "x² + ";  // ends with a space
inline constexpr std::string_view kLetterB = "b";
inline constexpr std::string_view kXPlus = "x + ";  // ends with a space
inline constexpr std::string_view kLetterC = "c";
inline constexpr std::string_view kEqualsZero = " = 0";  // begins with a space
inline constexpr std::string_view kDiscriminantCaption = "Diskr. =";
inline constexpr std::string_view kX1Caption = "x1 =";
inline constexpr std::string_view kX2Caption = "x2 =";
inline constexpr std::string_view kVerdictCaption = "Ergebnis =";
inline constexpr std::string_view kSolve = "Lösung";
inline constexpr std::string_view kNewCalculation = "Neue Rechnung";
inline constexpr std::string_view kEnd = "Ende";

// What the result texts are called (their accessible names and descriptions).
inline constexpr std::string_view kDiscriminantName = "Diskriminante";
inline constexpr std::string_view kX1Name = "x1";
inline constexpr std::string_view kX2Name = "x2";
inline constexpr std::string_view kVerdictName = "Ergebnis";

// The context menu of a result text; "&" marks the menu's access key.
inline constexpr std::string_view kCopy = "&Kopieren";
inline constexpr std::string_view kSelectAll = "Alles &markieren";
}  // namespace velmor::window_texts

// The boxes: the button of the hint box and the error box, what the error icon says to
// assistive technology, and the last-resort box's caption and the parts of its text
// ("Exception <class> im Modul <module> bei <address>.\n<message>").
namespace velmor::box_texts {
inline constexpr std::string_view kOk = "OK";
inline constexpr std::string_view kErrorIconName = "Fehler";
inline constexpr std::string_view kLastResortCaption = "Anwendungsfehler";
inline constexpr std::string_view kLastResortException = "Exception ";
inline constexpr std::string_view kLastResortInModule = " im Modul ";
inline constexpr std::string_view kLastResortAt = " bei ";
}  // namespace velmor::box_texts

// A start without a display: "<title>: Keine Anzeige: <one of the reasons>", "%s" standing
// for the display or platform named.
namespace velmor::display_texts {
inline constexpr std::string_view kNoDisplay = "Keine Anzeige";
inline constexpr std::string_view kNoDisplayNamed = "Die X-Anzeige „%s“ lässt sich nicht öffnen.";
inline constexpr std::string_view kNoDisplayGiven =
    "Es ist keine X-Anzeige angegeben (die Umgebungsvariable DISPLAY ist leer).";
inline constexpr std::string_view kNoWaylandDisplay = "Die Wayland-Anzeige „%s“ lässt sich nicht öffnen.";
inline constexpr std::string_view kNoPlatform = "Die Fensterplattform „%s“ lässt sich nicht starten.";
}  // namespace velmor::display_texts

// velmor-cli's own texts (the solve command's come from above): field names of the output
// lines, the refusals of malformed lines, usage and help, and the reports of files that fail.
namespace velmor::cli::texts {

// First field of every output line.
inline constexpr std::string_view kOk = "ok";
inline constexpr std::string_view kHint = "hint";
inline constexpr std::string_view kError = "error";

// Messages for input lines that do not have the shape the subcommand reads.
inline constexpr std::string_view kNotThreeFields =
    "Die Zeile hat nicht genau drei durch Tabulatoren getrennte Felder.";
inline constexpr std::string_view kNotTwentyHexDigits =
    "Die Zeile besteht nicht aus genau 20 Hexadezimalziffern.";

// The synopsis: with a usage error on standard error (exit code 2), and at the top of the help.
inline constexpr std::string_view kUsage =
    "Aufruf: velmor-cli solve [--separator C] [--naive-roots] [--values] [DATEI...]\n"
    "        velmor-cli read [--separator C] [DATEI...]\n"
    "        velmor-cli format [--separator C] [DATEI...]\n"
    "        velmor-cli --help | -h | /? | --version\n";

// --help and -h: the synopsis, then this, on standard output (exit code 0).
inline constexpr std::string_view kHelp =
    "\n"
    "Rechnet wie das Fenster von Velmor: eine Ausgabezeile je Eingabezeile, Felder durch\n"
    "Tabulatoren getrennt. Liest die DATEIen nacheinander; ohne DATEI und für - die\n"
    "Standardeingabe. Ein CR vor dem Zeilenende gehört zum Zeilenende, eine\n"
    "Bytereihenfolgemarke (BOM) am Anfang einer Eingabe wird übergangen; mit der\n"
    "Marke von UTF-16 wird die Eingabe als UTF-16 gelesen.\n"
    "\n"
    "  solve    je Zeile a, b und c: ok, D, x1, x2 und das Urteil; hint oder error\n"
    "  read     je Zeile ein Zahltext: ok und der Extended-Wert als 20 Hexadezimalziffern\n"
    "  format   je Zeile 20 Hexadezimalziffern: der Wert mit vier Nachkommastellen\n"
    "\n"
    "  --separator C, --separator=C\n"
    "                  Dezimaltrennzeichen C statt dem der Ländereinstellung\n"
    "  --naive-roots   (solve) zwei Nullstellen genau nach der Formel -p/2 ± √D\n"
    "  --values        (solve) die gespeicherten a, b, c, p, q, D, x1, x2 anhängen\n"
    "  -h, --help, /?  diese Hilfe\n"
    "  --version       die Version\n"
    "Lange Optionen dürfen abgekürzt werden, solange sie eindeutig bleiben (--sep).\n"
    "\n"
    "In Meldungen stehen \\ als \\\\, TAB als \\t, CR als \\r, LF als \\n, andere\n"
    "Steuerzeichen als \\xHH, C1-Steuerzeichen, U+2028 und U+2029 als \\uHHHH.\n"
    "\n"
    "Exit-Status: 0 alle Zeilen beantwortet (auch mit hint oder error), 1 eine Datei\n"
    "ließ sich nicht öffnen, lesen oder schreiben oder war zugleich die Ausgabedatei,\n"
    "2 falscher Aufruf.\n";

// --version prints the program name, a space and the project's version.
inline constexpr std::string_view kProgramName = "velmor-cli";

// Usage errors, on standard error with exit code 2.
inline constexpr std::string_view kMissingSubcommand = "Unterbefehl fehlt";
inline constexpr std::string_view kUnknownSubcommand = "unbekannter Unterbefehl";
inline constexpr std::string_view kUnknownOption = "unbekannte Option";
inline constexpr std::string_view kAmbiguousOption = "mehrdeutige Option";
inline constexpr std::string_view kOptionTakesNoArgument = "Option ohne Argument";
inline constexpr std::string_view kMissingSeparator = "--separator braucht ein Zeichen";
inline constexpr std::string_view kBadSeparator =
    "--separator braucht genau ein druckbares ASCII-Zeichen";
inline constexpr std::string_view kAmbiguousSeparator =
    "--separator darf keine Ziffer, kein +, -, E, e und kein Leerzeichen sein";

// A warning on standard error when the user's locale for numbers is not available: its name
// in apostrophes stands between the two parts. The run goes on with ".".
inline constexpr std::string_view kLocaleMissing = "Warnung: Die Ländereinstellung";
inline constexpr std::string_view kPointUsed =
    " ist nicht verfügbar (nicht installiert?); das Dezimaltrennzeichen ist \".\"";

// Failures of the files, on standard error with exit code 1. A file's name follows in
// apostrophes, then the system's reason.
inline constexpr std::string_view kOpenFailed = "Fehler beim Öffnen der Datei";
inline constexpr std::string_view kReadFailed = "Lesefehler in der Datei";
inline constexpr std::string_view kReadFailedOnStandardInput = "Lesefehler auf der Standardeingabe";
inline constexpr std::string_view kWriteFailed = "Schreibfehler auf der Standardausgabe";

// An input that is the regular file standard output writes to, refused (exit code 1): the
// file's name in apostrophes, or standard input, then the rest of the sentence.
inline constexpr std::string_view kFileIsOutput = "Die Eingabedatei";
inline constexpr std::string_view kStandardInputIsOutput = "Die Standardeingabe";
inline constexpr std::string_view kSkipped = " ist zugleich die Ausgabedatei und wird übersprungen";

}  // namespace velmor::cli::texts

namespace velmor::texts {

// One row a text: its name in this file and the text. What reads the texts as data (the
// tests, and what they hand to test drivers outside the program) goes through this table.
struct NamedText {
  std::string_view name;
  std::string_view text;
};

inline constexpr std::array<NamedText, 81> kAll = {{
    {"messages::kInvalidFloat", messages::kInvalidFloat},
    {"messages::kFormatTooLong", messages::kFormatTooLong},
    {"messages::kResourceNotFound", messages::kResourceNotFound},
    {"messages::kWindowClassFailed", messages::kWindowClassFailed},
    {"messages::kOutOfMemory", messages::kOutOfMemory},
    {"messages::kInvalidPointer", messages::kInvalidPointer},
    {"messages::kDivByZero", messages::kDivByZero},
    {"messages::kRangeError", messages::kRangeError},
    {"messages::kIntOverflow", messages::kIntOverflow},
    {"messages::kInvalidOp", messages::kInvalidOp},
    {"messages::kZeroDivide", messages::kZeroDivide},
    {"messages::kOverflow", messages::kOverflow},
    {"messages::kUnderflow", messages::kUnderflow},
    {"messages::kInvalidCast", messages::kInvalidCast},
    {"messages::kStackOverflow", messages::kStackOverflow},
    {"messages::kPrivilege", messages::kPrivilege},
    {"messages::kControlC", messages::kControlC},
    {"command_texts::kZero", command_texts::kZero},
    {"command_texts::kZeroAText", command_texts::kZeroAText},
    {"command_texts::kZeroAStored", command_texts::kZeroAStored},
    {"command_texts::kErrorMark", command_texts::kErrorMark},
    {"command_texts::kTwoRoots", command_texts::kTwoRoots},
    {"command_texts::kDoubleRoot", command_texts::kDoubleRoot},
    {"command_texts::kNoRealRoot", command_texts::kNoRealRoot},
    {"window_texts::kTitle", window_texts::kTitle},
    {"window_texts::kHeading", window_texts::kHeading},
    {"window_texts::kLetterA", window_texts::kLetterA},
    {"window_texts::kXSquaredPlus", window_texts::kXSquaredPlus},
    {"window_texts::kLetterB", window_texts::kLetterB},
    {"window_texts::kXPlus", window_texts::kXPlus},
    {"window_texts::kLetterC", window_texts::kLetterC},
    {"window_texts::kEqualsZero", window_texts::kEqualsZero},
    {"window_texts::kDiscriminantCaption", window_texts::kDiscriminantCaption},
    {"window_texts::kX1Caption", window_texts::kX1Caption},
    {"window_texts::kX2Caption", window_texts::kX2Caption},
    {"window_texts::kVerdictCaption", window_texts::kVerdictCaption},
    {"window_texts::kSolve", window_texts::kSolve},
    {"window_texts::kNewCalculation", window_texts::kNewCalculation},
    {"window_texts::kEnd", window_texts::kEnd},
    {"window_texts::kDiscriminantName", window_texts::kDiscriminantName},
    {"window_texts::kX1Name", window_texts::kX1Name},
    {"window_texts::kX2Name", window_texts::kX2Name},
    {"window_texts::kVerdictName", window_texts::kVerdictName},
    {"window_texts::kCopy", window_texts::kCopy},
    {"window_texts::kSelectAll", window_texts::kSelectAll},
    {"box_texts::kOk", box_texts::kOk},
    {"box_texts::kErrorIconName", box_texts::kErrorIconName},
    {"box_texts::kLastResortCaption", box_texts::kLastResortCaption},
    {"box_texts::kLastResortException", box_texts::kLastResortException},
    {"box_texts::kLastResortInModule", box_texts::kLastResortInModule},
    {"box_texts::kLastResortAt", box_texts::kLastResortAt},
    {"display_texts::kNoDisplay", display_texts::kNoDisplay},
    {"display_texts::kNoDisplayNamed", display_texts::kNoDisplayNamed},
    {"display_texts::kNoDisplayGiven", display_texts::kNoDisplayGiven},
    {"display_texts::kNoWaylandDisplay", display_texts::kNoWaylandDisplay},
    {"display_texts::kNoPlatform", display_texts::kNoPlatform},
    {"cli::texts::kOk", cli::texts::kOk},
    {"cli::texts::kHint", cli::texts::kHint},
    {"cli::texts::kError", cli::texts::kError},
    {"cli::texts::kNotThreeFields", cli::texts::kNotThreeFields},
    {"cli::texts::kNotTwentyHexDigits", cli::texts::kNotTwentyHexDigits},
    {"cli::texts::kUsage", cli::texts::kUsage},
    {"cli::texts::kHelp", cli::texts::kHelp},
    {"cli::texts::kProgramName", cli::texts::kProgramName},
    {"cli::texts::kMissingSubcommand", cli::texts::kMissingSubcommand},
    {"cli::texts::kUnknownSubcommand", cli::texts::kUnknownSubcommand},
    {"cli::texts::kUnknownOption", cli::texts::kUnknownOption},
    {"cli::texts::kAmbiguousOption", cli::texts::kAmbiguousOption},
    {"cli::texts::kOptionTakesNoArgument", cli::texts::kOptionTakesNoArgument},
    {"cli::texts::kMissingSeparator", cli::texts::kMissingSeparator},
    {"cli::texts::kBadSeparator", cli::texts::kBadSeparator},
    {"cli::texts::kAmbiguousSeparator", cli::texts::kAmbiguousSeparator},
    {"cli::texts::kLocaleMissing", cli::texts::kLocaleMissing},
    {"cli::texts::kPointUsed", cli::texts::kPointUsed},
    {"cli::texts::kOpenFailed", cli::texts::kOpenFailed},
    {"cli::texts::kReadFailed", cli::texts::kReadFailed},
    {"cli::texts::kReadFailedOnStandardInput", cli::texts::kReadFailedOnStandardInput},
    {"cli::texts::kWriteFailed", cli::texts::kWriteFailed},
    {"cli::texts::kFileIsOutput", cli::texts::kFileIsOutput},
    {"cli::texts::kStandardInputIsOutput", cli::texts::kStandardInputIsOutput},
    {"cli::texts::kSkipped", cli::texts::kSkipped},
}};

}  // namespace velmor::texts
