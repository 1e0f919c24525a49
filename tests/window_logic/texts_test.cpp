// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The table of every text the user reads: well-formed, and the texts of the window, its boxes
// and its commands byte for byte as the program has always shown them. The table is complete
// by construction: core/texts.h makes each constant and its row from one list.
#include <gtest/gtest.h>

#include "core/texts.h"
#include "core/utf8.h"

namespace velmor {
namespace {

TEST(Texts, AreWellFormedUtf8WithoutStrayAccessKeys) {
  for (const texts::NamedText& row : texts::kAll) {
    EXPECT_EQ(utf8::Sanitize(row.text), row.text) << row.name;  // valid UTF-8 comes back unchanged
    // "&" marks an access key in a menu; no other text has one.
    const bool menu = row.text == window_texts::kCopy || row.text == window_texts::kSelectAll;
    if (row.name.starts_with("window_texts::") || row.name.starts_with("box_texts::") ||
        row.name.starts_with("command_texts::")) {
      EXPECT_EQ(row.text.find('&') != std::string_view::npos, menu) << row.name;
    }
  }
}

// The texts the window and its boxes show, byte for byte, spaces included.
TEST(Texts, OfTheWindowBoxesAndCommandsAreExact) {
  const std::pair<std::string_view, std::string_view> exact[] = {
      {window_texts::kTitle, "Quadratische Gleichung"},
      {window_texts::kHeading, "L\xC3\xB6sung der Quadratischen Gleichung ax\xC2\xB2+bx+c=0"},
      {window_texts::kLetterA, "a"},
      {window_texts::kXSquaredPlus, "x\xC2\xB2 + "},
      {window_texts::kLetterB, "b"},
      {window_texts::kXPlus, "x + "},
      {window_texts::kLetterC, "c"},
      {window_texts::kEqualsZero, " = 0"},
      {window_texts::kDiscriminantCaption, "Diskr. ="},
      {window_texts::kX1Caption, "x1 ="},
      {window_texts::kX2Caption, "x2 ="},
      {window_texts::kVerdictCaption, "Ergebnis ="},
      {window_texts::kSolve, "L\xC3\xB6sung"},
      {window_texts::kNewCalculation, "Neue Rechnung"},
      {window_texts::kEnd, "Ende"},
      {command_texts::kZero, "0"},
      {command_texts::kZeroAText, "a muss ungleich Null sein!"},
      {command_texts::kZeroAStored, "a muss ungleich Null sein!!"},
      {command_texts::kErrorMark, "Fehler"},
      {command_texts::kTwoRoots, "genau 2 L\xC3\xB6sungen"},
      {command_texts::kDoubleRoot, "genau 1 L\xC3\xB6sung (doppelte Nullstelle!)"},
      {command_texts::kNoRealRoot, "keine L\xC3\xB6sung"},
      {messages::kInvalidFloat, "'%s' ist kein g\xC3\xBCltiger Flie\xC3\x9F" "kommawert"},
      {messages::kFormatTooLong, "Format-Ergebnis l\xC3\xA4nger als 4096 Zeichen"},
      {messages::kResourceNotFound, "Ressource %s nicht gefunden"},
      {messages::kOverflow, "\xC3\x9C" "berlauf bei Flie\xC3\x9F" "kommaoperation"},
      {box_texts::kOk, "OK"},
      {box_texts::kLastResortCaption, "Anwendungsfehler"},
  };
  for (const auto& [text, expected] : exact) EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace velmor
