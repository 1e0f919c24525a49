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

// The one list of texts: X(space, name, text) for the constant velmor::space::name. A text
// is added by one line here, which makes both its constant and its row in texts::kAll.
// Comments inside the list are block comments: a line comment would swallow the rest of it.
#define VELMOR_TEXTS(X) \
  /* The German message texts of the failures, as stored; the error box adds the full stop. */ \
  /* "%s" stands for the text that could not be read; see ComposeMessage. */ \
  X(messages, kInvalidFloat, "'%s' ist kein gültiger Fließkommawert") \
  X(messages, kFormatTooLong, "Format-Ergebnis länger als 4096 Zeichen") \
  X(messages, kResourceNotFound, "Ressource %s nicht gefunden") \
  /* The system refuses to register a window class while the program starts. */ \
  X(messages, kWindowClassFailed, "Fehler beim Erzeugen einer Fensterklasse") \
  X(messages, kOutOfMemory, "Speicher reicht nicht aus") \
  X(messages, kInvalidPointer, "Ungültige Zeigeroperation") \
  X(messages, kDivByZero, "Division durch Null") \
  X(messages, kRangeError, "Bereichsüberschreitung") \
  X(messages, kIntOverflow, "Integer-Überlauf") \
  X(messages, kInvalidOp, "Fehler bei Fließkommaoperation") \
  X(messages, kZeroDivide, "Fließkommadivision durch Null") \
  X(messages, kOverflow, "Überlauf bei Fließkommaoperation") \
  X(messages, kUnderflow, "Unterlauf bei Fließkommaoperation") \
  X(messages, kInvalidCast, "Ungültige Typumwandlung") \
  X(messages, kStackOverflow, "Stack-Überlauf") \
  X(messages, kPrivilege, "Priviligierte Instruktion") \
  X(messages, kControlC, "Strg-C gedrückt") \
  /* The solve command's texts ("Lösung"). */ \
  X(command_texts, kZero, "0")  /* the one text of Edit1 refused unconverted */ \
  X(command_texts, kZeroAText, "a muss ungleich Null sein!") \
  X(command_texts, kZeroAStored, "a muss ungleich Null sein!!") \
  X(command_texts, kErrorMark, "Fehler")  /* written into Edit1 after a hint */ \
  X(command_texts, kTwoRoots, "genau 2 Lösungen") \
  X(command_texts, kDoubleRoot, "genau 1 Lösung (doppelte Nullstelle!)") \
  X(command_texts, kNoRealRoot, "keine Lösung") \
  /* The main window: its title, the captions of its labels and buttons (exact, spaces \
     included), the names by which assistive technology reads fields and results, and the \
     menu of a result text. */ \
  X(window_texts, kTitle, "Quadratische Gleichung") \
  X(window_texts, kHeading, "Lösung der Quadratischen Gleichung ax²+bx+c=0") \
  X(window_texts, kLetterA, "a") \
  X(window_texts, kXSquaredPlus, "x² + ")  /* ends with a space */ \
  X(window_texts, kLetterB, "b") \
  X(window_texts, kXPlus, "x + ")  /* ends with a space */ \
  X(window_texts, kLetterC, "c") \
  X(window_texts, kEqualsZero, " = 0")  /* begins with a space */ \
  X(window_texts, kDiscriminantCaption, "Diskr. =") \
  X(window_texts, kX1Caption, "x1 =") \
  X(window_texts, kX2Caption, "x2 =") \
  X(window_texts, kVerdictCaption, "Ergebnis =") \
  X(window_texts, kSolve, "Lösung") \
  X(window_texts, kNewCalculation, "Neue Rechnung") \
  X(window_texts, kEnd, "Ende") \
  /* What the result texts are called (their accessible names and descriptions). */ \
  X(window_texts, kDiscriminantName, "Diskriminante") \
  X(window_texts, kX1Name, "x1") \
  X(window_texts, kX2Name, "x2") \
  X(window_texts, kVerdictName, "Ergebnis") \
  /* The context menu of a result text; "&" marks the menu's access key. The words are \
     those of the fields' menu, so that one command has one name in every menu. */ \
  X(window_texts, kCopy, "&Kopieren") \
  X(window_texts, kSelectAll, "Alles &auswählen") \
  /* The boxes: the button of the hint box and the error box, what the error icon says to \
     assistive technology, and the last-resort box's caption and the parts of its text \
     ("Exception <class> im Modul <module> bei <address>.\n<message>"). */ \
  X(box_texts, kOk, "OK") \
  X(box_texts, kErrorIconName, "Fehler") \
  X(box_texts, kLastResortCaption, "Anwendungsfehler") \
  X(box_texts, kLastResortException, "Exception ") \
  X(box_texts, kLastResortInModule, " im Modul ") \
  X(box_texts, kLastResortAt, " bei ") \
  /* A start without a display: "<title>: Keine Anzeige: <one of the reasons>", "%s" standing \
     for the display or platform named. */ \
  X(display_texts, kNoDisplay, "Keine Anzeige") \
  X(display_texts, kNoDisplayNamed, "Die X-Anzeige „%s“ lässt sich nicht öffnen.") \
  X(display_texts, kNoDisplayGiven, "Es ist keine X-Anzeige angegeben (die Umgebungsvariable DISPLAY ist leer).") \
  X(display_texts, kNoWaylandDisplay, "Die Wayland-Anzeige „%s“ lässt sich nicht öffnen.") \
  X(display_texts, kNoPlatform, "Die Fensterplattform „%s“ lässt sich nicht starten.") \
  /* velmor-cli's own texts (the solve command's come from above): field names of the output \
     lines, the refusals of malformed lines, usage and help, and the reports of files that fail. */ \
  /* First field of every output line. */ \
  X(cli::texts, kOk, "ok") \
  X(cli::texts, kHint, "hint") \
  X(cli::texts, kError, "error") \
  /* Messages for input lines that do not have the shape the subcommand reads. */ \
  X(cli::texts, kNotThreeFields, "Die Zeile hat nicht genau drei durch Tabulatoren getrennte Felder.") \
  X(cli::texts, kNotTwentyHexDigits, "Die Zeile besteht nicht aus genau 20 Hexadezimalziffern.") \
  /* The synopsis: with a usage error on standard error (exit code 2), and at the top of the help. */ \
  X(cli::texts, kUsage, "Aufruf: velmor-cli solve [--separator C] [--naive-roots] [--values] [DATEI...]\n" \
      "        velmor-cli read [--separator C] [DATEI...]\n" \
      "        velmor-cli format [--separator C] [DATEI...]\n" \
      "        velmor-cli --help | -h | /? | --version\n") \
  /* --help and -h: the synopsis, then this, on standard output (exit code 0). */ \
  X(cli::texts, kHelp, "\n" \
      "Rechnet wie das Fenster von Velmor: eine Ausgabezeile je Eingabezeile, Felder durch\n" \
      "Tabulatoren getrennt. Liest die DATEIen nacheinander; ohne DATEI und für - die\n" \
      "Standardeingabe. Ein CR vor dem Zeilenende gehört zum Zeilenende, eine\n" \
      "Bytereihenfolgemarke (BOM) am Anfang einer Eingabe wird übergangen; mit der\n" \
      "Marke von UTF-16 wird die Eingabe als UTF-16 gelesen.\n" \
      "\n" \
      "  solve    je Zeile a, b und c: ok, D, x1, x2 und das Urteil; hint oder error\n" \
      "  read     je Zeile ein Zahltext: ok und der Extended-Wert als 20 Hexadezimalziffern\n" \
      "  format   je Zeile 20 Hexadezimalziffern: der Wert mit vier Nachkommastellen\n" \
      "\n" \
      "  --separator C, --separator=C\n" \
      "                  Dezimaltrennzeichen C statt dem der Ländereinstellung\n" \
      "  --naive-roots   (solve) zwei Nullstellen genau nach der Formel -p/2 ± √D\n" \
      "  --values        (solve) die gespeicherten a, b, c, p, q, D, x1, x2 anhängen\n" \
      "  -h, --help, /?  diese Hilfe\n" \
      "  --version       die Version\n" \
      "Lange Optionen dürfen abgekürzt werden, solange sie eindeutig bleiben (--sep).\n" \
      "\n" \
      "In Meldungen stehen \\ als \\\\, TAB als \\t, CR als \\r, LF als \\n, andere\n" \
      "Steuerzeichen als \\xHH, C1-Steuerzeichen, U+2028 und U+2029 als \\uHHHH.\n" \
      "\n" \
      "Exit-Status: 0 alle Zeilen beantwortet (auch mit hint oder error), 1 eine Datei\n" \
      "ließ sich nicht öffnen, lesen oder schreiben oder war zugleich die Ausgabedatei,\n" \
      "2 falscher Aufruf.\n") \
  /* --version prints the program name, a space and the project's version. */ \
  X(cli::texts, kProgramName, "velmor-cli") \
  /* Usage errors, on standard error with exit code 2. */ \
  X(cli::texts, kMissingSubcommand, "Unterbefehl fehlt") \
  X(cli::texts, kUnknownSubcommand, "unbekannter Unterbefehl") \
  X(cli::texts, kUnknownOption, "unbekannte Option") \
  X(cli::texts, kAmbiguousOption, "mehrdeutige Option") \
  X(cli::texts, kOptionTakesNoArgument, "Option ohne Argument") \
  X(cli::texts, kMissingSeparator, "--separator braucht ein Zeichen") \
  X(cli::texts, kBadSeparator, "--separator braucht genau ein druckbares ASCII-Zeichen") \
  X(cli::texts, kAmbiguousSeparator, "--separator darf keine Ziffer, kein +, -, E, e und kein Leerzeichen sein") \
  /* A warning on standard error when the user's locale for numbers is not available: its name \
     in apostrophes stands between the two parts. The run goes on with ".". */ \
  X(cli::texts, kLocaleMissing, "Warnung: Die Ländereinstellung") \
  X(cli::texts, kPointUsed, " ist nicht verfügbar (nicht installiert?); das Dezimaltrennzeichen ist \".\"") \
  /* Failures of the files, on standard error with exit code 1. A file's name follows in \
     apostrophes, then the system's reason. */ \
  X(cli::texts, kOpenFailed, "Fehler beim Öffnen der Datei") \
  X(cli::texts, kReadFailed, "Lesefehler in der Datei") \
  X(cli::texts, kReadFailedOnStandardInput, "Lesefehler auf der Standardeingabe") \
  X(cli::texts, kWriteFailed, "Schreibfehler auf der Standardausgabe") \
  /* An input that is the regular file standard output writes to, refused (exit code 1): the \
     file's name in apostrophes, or standard input, then the rest of the sentence. */ \
  X(cli::texts, kFileIsOutput, "Die Eingabedatei") \
  X(cli::texts, kStandardInputIsOutput, "Die Standardeingabe") \
  X(cli::texts, kSkipped, " ist zugleich die Ausgabedatei und wird übersprungen")

#define VELMOR_DECLARE_TEXT(space, name, text) \
  namespace velmor::space {                    \
  inline constexpr std::string_view name = text; \
  }
VELMOR_TEXTS(VELMOR_DECLARE_TEXT)
#undef VELMOR_DECLARE_TEXT

namespace velmor::messages {
// A composed message may hold at most this many characters.
inline constexpr std::size_t kMaxComposedCharacters = 4096;
}  // namespace velmor::messages

namespace velmor::texts {

// One row a text: its name in this file and the text. What reads the texts as data (the
// tests, and what they hand to test drivers outside the program) goes through this table.
struct NamedText {
  std::string_view name;
  std::string_view text;
};

#define VELMOR_TEXT_ROW(space, name, text) NamedText{#space "::" #name, space::name},
inline constexpr auto kAll = std::to_array<NamedText>({VELMOR_TEXTS(VELMOR_TEXT_ROW)});
#undef VELMOR_TEXT_ROW

}  // namespace velmor::texts
