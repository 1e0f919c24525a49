// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal symbol in the web build under node: the language the environment names for
// numbers, read through the engine's number formatting.
#include <emscripten.h>
#include <gtest/gtest.h>

#include "text/number_settings.h"

namespace velmor {
namespace {

// Sets node's own environment (the C library's setenv does not reach it), or clears one
// variable when `value` is null.
void SetNodeEnvironment(const char* name, const char* value) {
  EM_ASM(
      {
        var name = UTF8ToString($0);
        if ($1) process.env[name] = UTF8ToString($1);
        else delete process.env[name];
      },
      name, value);
}

class NumberSettingsWebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) SetNodeEnvironment(name, nullptr);
  }
  void TearDown() override {
    SetUp();
    DecimalSeparator = '.';
  }
  static char ReadWith(const char* variable, const char* locale) {
    SetNodeEnvironment(variable, locale);
    DecimalSeparator = '?';
    ReadNumberSettings();
    return DecimalSeparator;
  }
};

TEST_F(NumberSettingsWebTest, SymbolOfTheNamedLanguage) {
  struct Case {
    const char* locale;
    char symbol;
  };
  // A symbol that is not one ASCII character (Arabic "٫") cannot be used: ".".
  for (const Case& c : {Case{"de_DE.UTF-8", ','}, Case{"en_US.UTF-8", '.'}, Case{"fr_FR", ','},
                        Case{"de_CH.UTF-8", '.'}, Case{"de_AT.UTF-8@euro", ','}, Case{"ar_EG.UTF-8", '.'},
                        Case{"C", '.'}, Case{"C.UTF-8", '.'}, Case{"POSIX", '.'}, Case{"xx_NOWHERE.UTF-8", '.'},
                        Case{"", '.'}}) {
    EXPECT_EQ(ReadWith("LC_ALL", c.locale), c.symbol) << c.locale;
  }
}

TEST_F(NumberSettingsWebTest, LcAllBeforeLcNumericBeforeLang) {
  EXPECT_EQ(ReadWith("LANG", "de_DE.UTF-8"), ',');
  EXPECT_EQ(ReadWith("LC_NUMERIC", "en_US.UTF-8"), '.');
  EXPECT_EQ(ReadWith("LC_ALL", "de_DE.UTF-8"), ',');
}

TEST_F(NumberSettingsWebTest, ReadAgainOnRequest) {
  EXPECT_EQ(ReadWith("LC_ALL", "de_DE.UTF-8"), ',');
  EXPECT_EQ(ReadWith("LC_ALL", "C"), '.');
  EXPECT_EQ(ReadWith("LC_ALL", "de_DE.UTF-8"), ',');
}

}  // namespace
}  // namespace velmor
