// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What Ctrl+C copies where nothing is selected: the block of a box, byte for byte as a
// Windows message box writes it, and the results from a button of the main window.
#include <gtest/gtest.h>

#include "ui/copy_text.h"

namespace velmor {
namespace {

TEST(BoxCopyText, IsTheBlockOfAWindowsMessageBox) {
  const std::string rule = "---------------------------\r\n";
  struct Case {
    const char* caption;
    const char* text;
    std::string expectedText;  // the text's lines as they stand in the block
  };
  const Case cases[] = {
      {"velmor", "'' ist kein gültiger Fließkommawert.", "'' ist kein gültiger Fließkommawert.\r\n"},
      {"velmor", "", "\r\n"},
      // Every kind of line break becomes CR LF, none is doubled, none is lost.
      {"velmor", "eins\nzwei\r\ndrei\rvier\n", "eins\r\nzwei\r\ndrei\r\nvier\r\n\r\n"},
      {"velmor", "\n\n", "\r\n\r\n\r\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BoxCopyText(c.caption, c.text, {"OK"}),
              rule + c.caption + "\r\n" + rule + c.expectedText + rule + "OK   \r\n" + rule)
        << c.text;
  // Buttons follow each other, each with its three spaces.
  EXPECT_EQ(BoxCopyText("Titel", "Text", {"Ja", "Nein"}),
            rule + "Titel\r\n" + rule + "Text\r\n" + rule + "Ja   Nein   \r\n" + rule);
}

TEST(ResultsCopyText, OneLineForEachResultShown) {
  EXPECT_EQ(ResultsCopyText({{"Diskr. =", "0,2500"}, {"x1 =", "2,0000"}, {"x2 =", "1,0000"},
                             {"Ergebnis =", "genau 2 Lösungen"}}),
            "Diskr. = 0,2500\r\nx1 = 2,0000\r\nx2 = 1,0000\r\nErgebnis = genau 2 Lösungen\r\n");
  // No real root: the roots show nothing and are left out.
  EXPECT_EQ(ResultsCopyText({{"Diskr. =", "-0,7500"}, {"x1 =", ""}, {"x2 =", ""}, {"Ergebnis =", "keine Lösung"}}),
            "Diskr. = -0,7500\r\nErgebnis = keine Lösung\r\n");
  EXPECT_EQ(ResultsCopyText({{"Diskr. =", ""}, {"x1 =", ""}}), "");
}

}  // namespace
}  // namespace velmor
