// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "text/number_settings.h"

namespace velmor {
namespace {

// Runs ReadNumberSettings under the given environment; restores it afterwards.
class NumberSettingsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    unsetenv("LC_ALL");
    unsetenv("LOCPATH");
    DecimalSeparator = '.';
  }
  static char ReadWith(const char* locale) {
    setenv("LC_ALL", locale, 1);
    DecimalSeparator = '?';
    ReadNumberSettings();
    return DecimalSeparator;
  }
};

TEST_F(NumberSettingsTest, PointForTheCLocaleAndForAMissingOne) {
  EXPECT_EQ(ReadWith("C"), '.');
  EXPECT_EQ(ReadWith("C.UTF-8"), '.');
  EXPECT_EQ(ReadWith("xx_NOWHERE.UTF-8"), '.');
}

// A German locale compiled for the test, so that it does not depend on what is installed.
TEST_F(NumberSettingsTest, CommaForGermanAndReadAgainOnRequest) {
  const auto dir = std::filesystem::temp_directory_path() / "velmor-locales";
  std::filesystem::create_directories(dir);
  const std::string command = "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0 && !std::filesystem::exists(dir / "de_DE.UTF-8"))
    FAIL() << "localedef cannot build de_DE (scripts/install-deps installs the package locales)";
  setenv("LOCPATH", dir.c_str(), 1);
  EXPECT_EQ(ReadWith("de_DE.UTF-8"), ',');
  EXPECT_EQ(ReadWith("C"), '.');  // a second reading follows the change
  EXPECT_EQ(ReadWith("de_DE.UTF-8"), ',');
}

}  // namespace
}  // namespace velmor
