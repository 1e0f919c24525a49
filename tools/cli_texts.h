// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of velmor-cli that are its own (the solve command's texts come from the window's
// command): field names of the output lines, the refusals of malformed lines, usage and
// help, and the reports of files that fail.
#pragma once

#include <string_view>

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
    "        velmor-cli --help | -h | --version\n";

// --help and -h: the synopsis, then this, on standard output (exit code 0).
inline constexpr std::string_view kHelp =
    "\n"
    "Rechnet wie das Fenster von Velmor: eine Ausgabezeile je Eingabezeile, Felder durch\n"
    "Tabulatoren getrennt. Liest die DATEIen nacheinander; ohne DATEI und für - die\n"
    "Standardeingabe. Ein CR vor dem Zeilenende gehört zum Zeilenende, eine\n"
    "Bytereihenfolgemarke (BOM) am Anfang einer Eingabe wird übergangen.\n"
    "\n"
    "  solve    je Zeile a, b und c: ok, D, x1, x2 und das Urteil; hint oder error\n"
    "  read     je Zeile ein Zahltext: ok und der Extended-Wert als 20 Hexadezimalziffern\n"
    "  format   je Zeile 20 Hexadezimalziffern: der Wert mit vier Nachkommastellen\n"
    "\n"
    "  --separator C, --separator=C\n"
    "                  Dezimaltrennzeichen C statt dem der Ländereinstellung\n"
    "  --naive-roots   (solve) zwei Nullstellen genau nach der Formel -p/2 ± √D\n"
    "  --values        (solve) die gespeicherten a, b, c, p, q, D, x1, x2 anhängen\n"
    "  -h, --help      diese Hilfe\n"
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
