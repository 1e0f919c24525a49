// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/compiler.h"
#include "core/exceptions.h"
#include "core/utf8.h"

namespace velmor {
namespace {

// Each failure as the last-resort box meets it: caught as its base, it still names its own
// class, carries its own default text, and is caught by every class above it.
TEST(Failures, NameTheirClassAndTextWhenCaughtAsTheirBase) {
  const struct {
    std::function<void()> raise;
    const char* className;
    std::string_view text;
    bool math, integer;
  } cases[] = {
      {[] { throw EInvalidOp(); }, "EInvalidOp", messages::kInvalidOp, true, false},
      {[] { throw EZeroDivide(); }, "EZeroDivide", messages::kZeroDivide, true, false},
      {[] { throw EOverflow(); }, "EOverflow", messages::kOverflow, true, false},
      {[] { throw EUnderflow(); }, "EUnderflow", messages::kUnderflow, true, false},
      {[] { throw EDivByZero(); }, "EDivByZero", messages::kDivByZero, false, true},
      {[] { throw ERangeError(); }, "ERangeError", messages::kRangeError, false, true},
      {[] { throw EIntOverflow(); }, "EIntOverflow", messages::kIntOverflow, false, true},
      {[] { throw EOutOfMemory(); }, "EOutOfMemory", messages::kOutOfMemory, false, false},
      {[] { throw EInvalidPointer(); }, "EInvalidPointer", messages::kInvalidPointer, false, false},
      {[] { throw EInvalidCast(); }, "EInvalidCast", messages::kInvalidCast, false, false},
      {[] { throw EPrivilege(); }, "EPrivilege", messages::kPrivilege, false, false},
      {[] { throw EControlC(); }, "EControlC", messages::kControlC, false, false},
      {[] { throw EStackOverflow(); }, "EStackOverflow", messages::kStackOverflow, false, false},
      {[] { throw EConvertError("x"); }, "EConvertError", "x", false, false},
      {[] { throw EAbort(); }, "EAbort", "", false, false},
  };
  for (const auto& c : cases) {
    try {
      c.raise();
      ADD_FAILURE() << c.className << " not raised";
    } catch (const Exception& failure) {
      EXPECT_STREQ(failure.ClassName(), c.className);
      EXPECT_EQ(failure.Message(), c.text) << c.className;
      EXPECT_STREQ(failure.what(), failure.Message().c_str()) << c.className;
      EXPECT_EQ(dynamic_cast<const EMathError*>(&failure) != nullptr, c.math) << c.className;
      EXPECT_EQ(dynamic_cast<const EIntError*>(&failure) != nullptr, c.integer) << c.className;
    }
  }
}

// The box shows where a failure was raised: each place of construction has its own address,
// and the same place always the same one.
VELMOR_NOINLINE const void* RaisedHere() { return EOverflow().RaiseAddress(); }
VELMOR_NOINLINE const void* RaisedThere() { return EConvertError("x").RaiseAddress(); }

TEST(Failures, RememberWhereTheyWereRaised) {
#if defined(__EMSCRIPTEN__)
  // WebAssembly code has no addresses a module could be found by: a failure names none, and
  // the last-resort text counts it as an address in no module.
  EXPECT_EQ(RaisedHere(), nullptr);
  EXPECT_EQ(RaisedThere(), nullptr);
#else
  EXPECT_NE(RaisedHere(), nullptr);
  EXPECT_EQ(RaisedHere(), RaisedHere());
  EXPECT_NE(RaisedHere(), RaisedThere());
#endif
}

TEST(ComposeMessage, PutsTheArgumentInAsPlainText) {
  EXPECT_EQ(ComposeMessage(messages::kInvalidFloat, ""), "'' ist kein gültiger Fließkommawert");
  EXPECT_EQ(ComposeMessage(messages::kInvalidFloat, " %s%d%n "), "' %s%d%n ' ist kein gültiger Fließkommawert");
  // A stray byte shows as U+FFFD, so every message is valid UTF-8.
  EXPECT_EQ(ComposeMessage(messages::kInvalidFloat, "1\xff"), "'1\xEF\xBF\xBD' ist kein gültiger Fließkommawert");
  EXPECT_EQ(ComposeMessage("ohne Platzhalter", "x"), "ohne Platzhalter");
  // The appending form adds to what is there.
  std::string out = "error\t";
  EXPECT_TRUE(AppendComposedMessage(display_texts::kNoDisplayNamed, ":7", out));
  EXPECT_EQ(out, "error\tDie X-Anzeige „:7“ lässt sich nicht öffnen.");
}

// The one limit of every composed message: 4096 characters, counted as characters. With the
// 35 characters of kInvalidFloat besides "%s", an argument of 4061 fits and 4062 do not,
// whatever bytes spell them: one byte each, two bytes each, or stray continuation bytes,
// each of which is a character of its own (shown as U+FFFD).
TEST(ComposeMessage, AtMost4096CharactersCountedAsCharacters) {
  ASSERT_EQ(ArgumentRoom(messages::kInvalidFloat), 4061u);
  const auto repeated = [](std::string_view character, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += character;
    return text;
  };
  for (std::string_view character : {"x", "ä", "\x80", "\xBF"}) {
    const std::string fits = repeated(character, 4061);
    EXPECT_EQ(utf8::CountCharacters(ComposeMessage(messages::kInvalidFloat, fits)), 4096u) << character;
    std::string out = "kept";
    EXPECT_FALSE(AppendComposedMessage(messages::kInvalidFloat, fits + std::string(character), out)) << character;
    EXPECT_EQ(out, "kept") << "a message too long appends nothing";
    try {
      ComposeMessage(messages::kInvalidFloat, fits + std::string(character));
      ADD_FAILURE() << "no failure for 4062 of " << character;
    } catch (const EConvertError& failure) {
      EXPECT_EQ(failure.Message(), messages::kFormatTooLong);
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
