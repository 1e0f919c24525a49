// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The operating-system interface on Windows: the decimal symbol from the locale service,
// files with any Unicode name, the standard streams, the program's own path.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "os/system.h"
#include "text/number_settings.h"

namespace velmor {
namespace {

// Reads the number settings under the thread locale `locale`; the thread's locale is put
// back afterwards.
char DecimalSymbolUnder(LCID locale) {
  const LCID before = ::GetThreadLocale();
  EXPECT_TRUE(::SetThreadLocale(locale)) << std::hex << locale;
  DecimalSeparator = '?';
  ReadNumberSettings();
  ::SetThreadLocale(before);
  return DecimalSeparator;
}

TEST(WindowsNumberSettings, DecimalSymbolOfTheThreadLocale) {
  EXPECT_EQ(DecimalSymbolUnder(MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT)), ',');
  EXPECT_EQ(DecimalSymbolUnder(MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT)), '.');
  // A second reading follows a change, both ways.
  EXPECT_EQ(DecimalSymbolUnder(MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_AUSTRIAN), SORT_DEFAULT)), ',');
  EXPECT_EQ(DecimalSymbolUnder(MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_SWISS), SORT_DEFAULT)), '.');
  EXPECT_TRUE(os::MissingNumberLocale().empty());
}

// The user's own setting as the locale service reports it, whatever the thread locale was
// started with: the symbol read is its first character, or "." when it is not one ASCII
// character.
TEST(WindowsNumberSettings, AgreesWithTheLocaleServiceForTheUser) {
  char symbol[8] = {};
  const int length = ::GetLocaleInfoA(::GetThreadLocale(), LOCALE_SDECIMAL, symbol, sizeof symbol);
  const char expected =
      length == 2 && static_cast<unsigned char>(symbol[0]) < 0x80 && symbol[0] != '\0' ? symbol[0] : '.';
  EXPECT_EQ(os::ReadDecimalSymbol(), expected) << symbol;
}

// Files named with characters of any script open by their UTF-8 names; a missing one gives
// the system's reason.
TEST(WindowsFiles, UnicodeNamesOpenAndRead) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / L"velmor-os-test";
  std::filesystem::create_directories(folder);
  for (const char* name : {"Gr\xC3\xB6\xC3\x9F" "e \xC3\xA4.txt", "\xE6\x96\xB9\xE7\xA8\x8B.txt",
                           "\xF0\x9F\x98\x80 astral.txt"}) {
    const std::filesystem::path path = folder / std::filesystem::u8path(name);
    std::ofstream(path, std::ios::binary) << "1\t-3\t2\r\n";
    const std::u8string utf8 = path.u8string();
    os::ErrorCode error = 0;
    const os::File file = os::OpenForReading(std::string(utf8.begin(), utf8.end()), error);
    ASSERT_NE(file, os::kNoFile) << name << ": " << os::ErrorText(error);
    char buffer[64];
    const std::ptrdiff_t count = os::Read(file, buffer, sizeof buffer, error);
    EXPECT_EQ(std::string(buffer, count > 0 ? static_cast<std::size_t>(count) : 0), "1\t-3\t2\r\n") << name;
    EXPECT_EQ(os::Read(file, buffer, sizeof buffer, error), 0) << name;
    EXPECT_TRUE(os::RegularFileIdentity(file).has_value()) << name;
    os::Close(file);
    std::filesystem::remove(path);
  }
  os::ErrorCode error = 0;
  EXPECT_EQ(os::OpenForReading((folder / "missing.txt").string(), error), os::kNoFile);
  EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(os::ErrorText(error).empty());
  // A folder is no file to read.
  EXPECT_EQ(os::OpenForReading(folder.string(), error), os::kNoFile);
  std::filesystem::remove_all(folder);
}

// Two handles of one file are the same file; another file is another.
TEST(WindowsFiles, RegularFileIdentity) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::filesystem::path one = folder / "velmor-os-one.txt", two = folder / "velmor-os-two.txt";
  std::ofstream(one) << "1";
  std::ofstream(two) << "2";
  os::ErrorCode error = 0;
  const os::File a = os::OpenForReading(one.string(), error), b = os::OpenForReading(one.string(), error),
                 c = os::OpenForReading(two.string(), error);
  ASSERT_NE(a, os::kNoFile);
  ASSERT_NE(b, os::kNoFile);
  ASSERT_NE(c, os::kNoFile);
  EXPECT_EQ(os::RegularFileIdentity(a), os::RegularFileIdentity(b));
  EXPECT_NE(os::RegularFileIdentity(a), os::RegularFileIdentity(c));
  for (const os::File file : {a, b, c}) os::Close(file);
  std::filesystem::remove(one);
  std::filesystem::remove(two);
}

TEST(WindowsProgram, ExecutablePathAndModule) {
  const std::string path = os::ExecutablePath();
  EXPECT_EQ(os::FileNameOfPath(path), "os_windows_test.exe") << path;
  EXPECT_EQ(os::FileNameOfPath("C:\\a\\b.exe"), "b.exe");
  EXPECT_EQ(os::FileNameOfPath("C:/a/b.exe"), "b.exe");
  // Code of this program lies in this program's module.
  const os::CodeModule module = os::ModuleOfAddress(reinterpret_cast<const void*>(&DecimalSymbolUnder));
  EXPECT_EQ(module.fileName, "os_windows_test.exe");
  EXPECT_GT(module.offset, 0u);
  EXPECT_LT(module.offset, 64u << 20);
  // System code lies in the system's module.
  EXPECT_EQ(os::ModuleOfAddress(reinterpret_cast<const void*>(&::GetTickCount)).fileName.size() > 0, true);
}

// Writes to a pipe whose reader has gone fail with the system's reason, which the tool
// reports; a read from a pipe whose writer has gone is an end.
TEST(WindowsFiles, PipesEndAndBreak) {
  HANDLE read = nullptr, write = nullptr;
  ASSERT_TRUE(::CreatePipe(&read, &write, nullptr, 0));
  os::ErrorCode error = 0;
  EXPECT_EQ(os::Write(reinterpret_cast<os::File>(write), "ab", 2, error), 2);
  ::CloseHandle(write);
  char buffer[8];
  EXPECT_EQ(os::Read(reinterpret_cast<os::File>(read), buffer, sizeof buffer, error), 2);
  EXPECT_EQ(os::Read(reinterpret_cast<os::File>(read), buffer, sizeof buffer, error), 0);
  ::CloseHandle(read);

  ASSERT_TRUE(::CreatePipe(&read, &write, nullptr, 0));
  ::CloseHandle(read);
  error = 0;
  EXPECT_EQ(os::Write(reinterpret_cast<os::File>(write), "ab", 2, error), -1);
  EXPECT_NE(error, 0);
  EXPECT_FALSE(os::ErrorText(error).empty());
  ::CloseHandle(write);
}

}  // namespace
}  // namespace velmor
