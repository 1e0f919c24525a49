// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The operating-system interface on Windows: the decimal symbol from the locale service,
// files with any Unicode name, the standard streams, the program's own path.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// A folder of files for the wildcard tests, removed at the end.
class WildcardFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / (L"velmor-wildcards-" + std::to_wstring(::GetCurrentProcessId()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / L"sub.txt");
    for (const wchar_t* name : {L"b.txt", L"A.txt", L"\u00e4.txt", L"c.TXT", L"c.txtx", L"noext", L"hidden.txt",
                                L"x1.dat", L"x22.dat", L"\U0001F600.dat"})
      std::ofstream(folder_ / name) << "1\n";
    ::SetFileAttributesW((folder_ / L"hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The expansion of `pattern` inside the folder, the folder's part taken off again.
  std::vector<std::string> Expand(const std::string& pattern) const {
    const std::u8string prefix = (folder_ / L"").u8string();
    const std::string folder(reinterpret_cast<const char*>(prefix.data()), prefix.size());
    std::vector<std::string> names = os::ExpandFileOperand(folder + pattern);
    for (std::string& name : names) {
      EXPECT_EQ(name.compare(0, folder.size(), folder), 0) << name;
      name.erase(0, folder.size());
    }
    return names;
  }

  std::filesystem::path folder_;
};

// Files only (no folder, nothing hidden), by the long name, without regard to case, sorted
// by name without regard to case; "*.*" also takes names without a dot, and "?" is one
// character, a surrogate pair too.
TEST_F(WildcardFolder, ExpandsToTheMatchingFilesSorted) {
  using Names = std::vector<std::string>;
  const struct {
    std::string pattern;
    Names names;
  } cases[] = {
      {"*.txt", {"A.txt", "b.txt", "c.TXT", "\xC3\xA4.txt"}},
      {"*.TxT", {"A.txt", "b.txt", "c.TXT", "\xC3\xA4.txt"}},
      {"?.txt*", {"A.txt", "b.txt", "c.TXT", "c.txtx", "\xC3\xA4.txt"}},
      {"x?.dat", {"x1.dat"}},
      {"x*.dat", {"x1.dat", "x22.dat"}},
      {"?.dat", {"\xF0\x9F\x98\x80.dat"}},
      {"*ext", {"noext"}},
      {"*.*", {"A.txt", "b.txt", "c.TXT", "c.txtx", "noext", "x1.dat", "x22.dat", "\xC3\xA4.txt",
               "\xF0\x9F\x98\x80.dat"}},
      {"*", {"A.txt", "b.txt", "c.TXT", "c.txtx", "noext", "x1.dat", "x22.dat", "\xC3\xA4.txt",
             "\xF0\x9F\x98\x80.dat"}},
      // Nothing matches: the operand itself, which opens as a missing file.
      {"*.none", {"*.none"}},
      {"sub*", {"sub*"}},
      // No wildcard, or wildcards only in the folder part: the operand as written.
      {"b.txt", {"b.txt"}},
      {"gone.txt", {"gone.txt"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Expand(c.pattern), c.names) << c.pattern;

  // A name with a wildcard that reaches the opening is a missing file, not an invalid name.
  os::ErrorCode error = 0;
  EXPECT_EQ(os::OpenForReading(os::ExpandFileOperand("*.none").front(), error), os::kNoFile);
  EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(os::ExpandFileOperand("s*b\\b.txt"), std::vector<std::string>{"s*b\\b.txt"});
}

// The reasons end German sentences: whatever the user's language, the common ones are
// German (the system's own text when it speaks German, else ours), never the English text,
// and a reason the system has no text for is its number.
TEST(WindowsErrorTexts, CommonReasonsAreGerman) {
  const LANGID english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
  for (DWORD error : {ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_INVALID_NAME,
                      ERROR_SHARING_VIOLATION, ERROR_DISK_FULL, ERROR_BROKEN_PIPE, ERROR_NO_DATA,
                      ERROR_PIPE_NOT_CONNECTED, ERROR_NOT_ENOUGH_MEMORY, ERROR_WRITE_FAULT, ERROR_INVALID_HANDLE,
                      ERROR_FILENAME_EXCED_RANGE, ERROR_DIRECTORY, ERROR_CANT_ACCESS_FILE}) {
    const std::string text = os::ErrorText(static_cast<os::ErrorCode>(error));
    wchar_t* englishText = nullptr;
    std::string englishUtf8;
    if (::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, error, english, reinterpret_cast<LPWSTR>(&englishText), 0, nullptr) > 0) {
      char narrow[1024] = {};
      ::WideCharToMultiByte(CP_UTF8, 0, englishText, -1, narrow, sizeof narrow - 1, nullptr, nullptr);
      englishUtf8 = narrow;
    }
    if (englishText) ::LocalFree(englishText);
    EXPECT_FALSE(text.empty()) << error;
    EXPECT_EQ(englishUtf8.find(text), std::string::npos) << error << ": " << text << " is the English text";
    EXPECT_NE(text.back(), '.') << error;
    EXPECT_EQ(text.find('\n'), std::string::npos) << error;
  }
  EXPECT_EQ(os::ErrorText(0x2000ABCD), "Fehler 536914893");
}

}  // namespace
}  // namespace velmor
