// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "core/exceptions.h"
#include "core/utf8.h"

namespace velmor {
namespace {

TEST(Failures, ClassesCarryTheirGermanTexts) {
  const struct {
    Exception failure;
    const char *className, *text;
  } cases[] = {
      {EOverflow(), "EOverflow", "Überlauf bei Fließkommaoperation"},
      {EInvalidOp(), "EInvalidOp", "Fehler bei Fließkommaoperation"},
      {EZeroDivide(), "EZeroDivide", "Fließkommadivision durch Null"},
      {EUnderflow(), "EUnderflow", "Unterlauf bei Fließkommaoperation"},
      {EOutOfMemory(), "EOutOfMemory", "Speicher reicht nicht aus"},
      {EDivByZero(), "EDivByZero", "Division durch Null"},
      {ERangeError(), "ERangeError", "Bereichsüberschreitung"},
      {EIntOverflow(), "EIntOverflow", "Integer-Überlauf"},
      {EInvalidCast(), "EInvalidCast", "Ungültige Typumwandlung"},
      {EStackOverflow(), "EStackOverflow", "Stack-Überlauf"},
      {EPrivilege(), "EPrivilege", "Priviligierte Instruktion"},
      {EControlC(), "EControlC", "Strg-C gedrückt"},
      {EInvalidPointer(), "EInvalidPointer", "Ungültige Zeigeroperation"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.failure.Message(), c.text);
  // Slicing above keeps the message; the class name needs the object itself.
  EXPECT_STREQ(EOverflow().ClassName(), "EOverflow");
  // EConvertError takes its text from the caller, so it has no fixed text to list in the table
  // above.
  EXPECT_STREQ(EConvertError("x").ClassName(), "EConvertError");
}

// EXPECT_THROW passes when a handler for the named class would catch the object, so these lines
// check ancestors and not exact classes: a handler for EMathError gets EOverflow and EZeroDivide
// alike.
TEST(Failures, TreeOfClasses) {
  EXPECT_THROW(throw EOverflow(), EMathError);
  EXPECT_THROW(throw EZeroDivide(), EMathError);
  EXPECT_THROW(throw ERangeError(), EIntError);
  EXPECT_THROW(throw EAbort(), Exception);
  EXPECT_THROW(throw EConvertError("x"), Exception);
}

TEST(ComposeMessage, PutsTheArgumentInAsPlainText) {
  EXPECT_EQ(ComposeMessage(messages::kInvalidFloat, ""), "'' ist kein gültiger Fließkommawert");
  // The argument must not serve as a format itself: "%n" in a printf-style call would write to
  // memory. Its outer spaces are kept as well.
  EXPECT_EQ(ComposeMessage(messages::kInvalidFloat, " %s%d%n "), "' %s%d%n ' ist kein gültiger Fließkommawert");
  // A stray byte shows as U+FFFD, so every message is valid UTF-8.
  EXPECT_EQ(ComposeMessage(messages::kInvalidFloat, "1\xff"), "'1\xEF\xBF\xBD' ist kein gültiger Fließkommawert");
}

TEST(ComposeMessage, AtMost4096CharactersCountedAsCharacters) {
  // The pattern holds 35 characters besides "%s".
  EXPECT_EQ(utf8::CountCharacters(ComposeMessage(messages::kInvalidFloat, std::string(4061, 'x'))), 4096u);
  // 4061 two-byte characters are 4061 characters, not 8122.
  std::string umlauts;
  for (int i = 0; i < 4061; ++i) umlauts += "ä";
  EXPECT_NO_THROW(ComposeMessage(messages::kInvalidFloat, umlauts));
  // One character more than above: 35 + 4062 = 4097 fails, whether the characters take one byte or
  // two.
  for (const std::string& tooLong : {std::string(4062, 'x'), umlauts + "ä"}) {
    try {
      ComposeMessage(messages::kInvalidFloat, tooLong);
      // Reached only when nothing was thrown; ADD_FAILURE records that and lets the loop go on to
      // the second string.
      ADD_FAILURE() << "no failure";
    } catch (const EConvertError& failure) {
      EXPECT_EQ(failure.Message(), "Format-Ergebnis länger als 4096 Zeichen");
    }
  }
}

// The code of the last character decides, not its role as punctuation: "?" (0x3F) and "/" (0x2F)
// lie above "." (0x2E) and get a full stop, while "!" (0x21), "," (0x2C) and a line end lie below
// and get none. A text ending in "." is not doubled, and an empty one stays empty. The "ö" ends in
// byte 0xB6, which is negative as a signed char, so a plain signed comparison would leave its full
// stop out.
TEST(FullStopRule, AppendsAfterEveryCharacterAboveTheFullStop) {
  const struct {
    const char *text, *shown;
  } cases[] = {
      {"", ""},
      {"Überlauf bei Fließkommaoperation", "Überlauf bei Fließkommaoperation."},
      {"Wert 5", "Wert 5."},
      {"Fertig.", "Fertig."},
      {"a muss ungleich Null sein!", "a muss ungleich Null sein!"},
      {"(so)", "(so)"},
      {"Frage?", "Frage?."},
      {"Pfad/", "Pfad/."},
      {"Liste,", "Liste,"},
      {"Minus-", "Minus-"},
      {"'Zitat'", "'Zitat'"},
      {"Leer ", "Leer "},
      {"Zeile\n", "Zeile\n"},
      {"Größe ö", "Größe ö."},  // last character of two bytes
  };
  for (const auto& c : cases) EXPECT_EQ(ApplyFullStopRule(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace velmor
