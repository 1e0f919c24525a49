// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The operating-system interface on Windows: Win32 calls only, with every name and text
// crossing the wall as UTF-16 and leaving it as UTF-8.
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "os/system.h"
#include "os/windows/error_texts.h"
#include "os/windows/wide_text.h"

// The C run time's split of the wide command line (msvcrt.dll).
struct StartupInfo {
  int newMode;
};
extern "C" int __wgetmainargs(int* count, wchar_t*** arguments, wchar_t*** environment, int expandWildcards,
                              StartupInfo* startup);

namespace velmor::os {
namespace {

HANDLE Handle(File file) { return reinterpret_cast<HANDLE>(file); }
File FromHandle(HANDLE handle) { return reinterpret_cast<File>(handle); }

// The file name of module `module` (null: the program), whatever its length.
std::wstring ModuleFileName(HMODULE module) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    if (path.size() >= 32768) return {};  // longer than any path Windows allows
    path.resize(path.size() * 2);
  }
}

}  // namespace

char ReadDecimalSymbol() {
  // Room for one character and its terminator: a longer symbol does not fit and the call
  // fails. A byte outside ASCII (a character of the ANSI code page beyond it) cannot stand
  // for one character of our UTF-8 texts.
  char symbol[2] = {};
  if (::GetLocaleInfoA(::GetThreadLocale(), LOCALE_SDECIMAL, symbol, sizeof symbol) > 0 &&
      symbol[0] != '\0' && static_cast<unsigned char>(symbol[0]) < 0x80)
    return symbol[0];
  return '.';
}

std::string MissingNumberLocale() { return {}; }

std::string ExecutablePath() { return Utf8(ModuleFileName(nullptr)); }

std::string_view FileNameOfPath(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

CodeModule ModuleOfAddress(const void* address) {
  HMODULE module = nullptr;
  if (address &&
      ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCWSTR>(address), &module) &&
      module) {
    const std::string path = Utf8(ModuleFileName(module));
    return {std::string(FileNameOfPath(path)),
            reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(module)};
  }
  return {std::string(FileNameOfPath(ExecutablePath())), reinterpret_cast<std::uintptr_t>(address) - kNoModuleBase};
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  // The C run time's own split of the wide command line, by the rules that gave `argv`
  // (CommandLineToArgvW would load the shell's library, a tenth of a second under wine).
  int count = 0;
  wchar_t** wide = nullptr;
  wchar_t** environment = nullptr;
  StartupInfo startup{};
  if (__wgetmainargs(&count, &wide, &environment, 0, &startup) < 0 || !wide)
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Utf8(wide[i], std::wcslen(wide[i])));
  return arguments;
}

namespace {

bool HasWildcard(std::wstring_view text) { return text.find_first_of(L"*?") != std::wstring_view::npos; }

// `text` in capitals, by the system's rule for file names (the invariant locale).
std::wstring Capitals(std::wstring_view text) {
  if (text.empty()) return {};
  std::wstring capitals(text.size(), L'\0');
  const int length = ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, text.data(), static_cast<int>(text.size()),
                                     capitals.data(), static_cast<int>(capitals.size()), nullptr, nullptr, 0);
  if (length <= 0) return std::wstring(text);
  capitals.resize(static_cast<std::size_t>(length));
  return capitals;
}

// The length of the character at `at` in UTF-16 units: 2 for a surrogate pair.
std::size_t CharacterLength(std::wstring_view text, std::size_t at) {
  return at + 1 < text.size() && IS_HIGH_SURROGATE(text[at]) && IS_LOW_SURROGATE(text[at + 1]) ? 2 : 1;
}

// Whether `name` matches `pattern` ("*" any characters, "?" one), both in capitals. The
// system's search also matches the short 8.3 names ("*.txt" finds "a.txtx" by "A~1.TXT"),
// which no user means: its finds are held against the long name here.
bool Matches(std::wstring_view pattern, std::wstring_view name) {
  std::size_t p = 0, n = 0;
  std::optional<std::size_t> starAt, starName;  // the last "*" and where its match ends
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == L'*') {
      starAt = p++;
      starName = n;
    } else if (p < pattern.size() && pattern[p] == L'?') {
      ++p;
      n += CharacterLength(name, n);
    } else if (p < pattern.size() && pattern[p] == name[n]) {
      ++p;
      ++n;
    } else if (starAt) {  // the last "*" takes one character more
      p = *starAt + 1;
      *starName += CharacterLength(name, *starName);
      n = *starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  return p == pattern.size();
}

// As the system's own programs take it, "*.*" (any pattern ending in ".*") also matches
// names without a dot.
bool MatchesFileName(std::wstring_view pattern, std::wstring_view name) {
  if (Matches(pattern, name)) return true;
  return pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == L".*" &&
         name.find(L'.') == std::wstring_view::npos && Matches(pattern.substr(0, pattern.size() - 2), name);
}

}  // namespace

std::vector<std::string> ExpandFileOperand(std::string_view operand) {
  const std::wstring wide = Wide(operand);
  // The folder part stays as written: "data\\*.txt" gives "data\\a.txt".
  std::size_t folderLength = wide.find_last_of(L"\\/");
  folderLength = folderLength == std::wstring::npos ? (wide.size() >= 2 && wide[1] == L':' ? 2 : 0) : folderLength + 1;
  const std::wstring_view folder = std::wstring_view(wide).substr(0, folderLength);
  const std::wstring_view pattern = std::wstring_view(wide).substr(folderLength);
  // Wildcards in the folder part are not expanded (nor are they by the system's programs):
  // such a name opens as a missing file.
  if (!HasWildcard(pattern) || HasWildcard(folder)) return {std::string(operand)};

  // The system's "?" is one UTF-16 unit, and a character beyond them is two: it searches
  // with "*" in its place, and the match below decides.
  std::wstring searched = wide;
  std::replace(searched.begin() + static_cast<std::ptrdiff_t>(folderLength), searched.end(), L'?', L'*');
  WIN32_FIND_DATAW found;
  const HANDLE search =
      ::FindFirstFileExW(searched.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) return {std::string(operand)};
  const std::wstring capitalPattern = Capitals(pattern);
  std::vector<std::wstring> names;
  do {
    const std::wstring_view name = found.cFileName;
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
    if (MatchesFileName(capitalPattern, Capitals(name))) names.emplace_back(name);
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  if (names.empty()) return {std::string(operand)};

  // By name without regard to case, as Explorer and "dir" list them; names that differ only
  // in case (possible in folders that tell case) keep a fixed order.
  std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
    const int order = ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE);
    return order != CSTR_EQUAL ? order == CSTR_LESS_THAN : a < b;
  });
  std::vector<std::string> files;
  files.reserve(names.size());
  for (const std::wstring& name : names) files.push_back(Utf8(std::wstring(folder) + name));
  return files;
}

void PrepareCommandLineProcess() {
  // Reads and writes go to the system directly; should the C run time ever write, it too
  // must neither add a CR before each LF nor stop reading at a Ctrl-Z byte.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

const char* FindByte(const char* begin, const char* end, char byte) {
#if defined(__SSE2__)
  // Sixteen bytes at a time.
  const __m128i wanted = _mm_set1_epi8(byte);
  for (; end - begin >= 16; begin += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
    const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted)));
    if (found != 0) return begin + std::countr_zero(found);
  }
#endif
  for (; begin != end; ++begin)
    if (*begin == byte) return begin;
  return nullptr;
}

StandardFiles StandardStreams() {
  return {FromHandle(::GetStdHandle(STD_INPUT_HANDLE)), FromHandle(::GetStdHandle(STD_OUTPUT_HANDLE)),
          FromHandle(::GetStdHandle(STD_ERROR_HANDLE))};
}

namespace {

// What was read from the console but not yet handed on: UTF-8, and whether Ctrl+Z ended it.
struct ConsoleInput {
  std::string pending;
  std::size_t at = 0;
  bool endAfterPending = false;
  wchar_t heldHighSurrogate = 0;  // the first half of a pair whose second half is still to come
};
ConsoleInput console;

constexpr wchar_t kControlZ = 0x1A;

// The console's text as the user typed it (UTF-16, so whatever its code page, an "ä" arrives
// whole), handed on as UTF-8. A Ctrl+Z typed into a line (then Enter) ends the input there,
// as it does for the system's own programs; what the line held before it is handed on.
std::ptrdiff_t ReadConsole(HANDLE handle, char* buffer, std::size_t size, ErrorCode& error) {
  while (console.at == console.pending.size()) {
    console.pending.clear();
    console.at = 0;
    if (console.endAfterPending) {
      console.endAfterPending = false;  // a later read starts anew, as after Ctrl+D on POSIX
      return 0;
    }
    wchar_t wide[4096];
    std::size_t held = 0;
    if (console.heldHighSurrogate) wide[held++] = std::exchange(console.heldHighSurrogate, 0);
    DWORD count = 0;
    if (!::ReadConsoleW(handle, wide + held, static_cast<DWORD>(std::size(wide) - held), &count, nullptr)) {
      error = static_cast<ErrorCode>(::GetLastError());
      return -1;
    }
    if (count == 0 && held == 0) return 0;
    std::size_t length = held + count;
    if (const wchar_t* end = std::find(wide, wide + length, kControlZ); end != wide + length) {
      length = static_cast<std::size_t>(end - wide);
      console.endAfterPending = true;
    } else if (count > 0 && IS_HIGH_SURROGATE(wide[length - 1])) {
      console.heldHighSurrogate = wide[--length];
    }
    console.pending = Utf8(wide, length);
  }
  const std::size_t count = std::min(size, console.pending.size() - console.at);
  std::memcpy(buffer, console.pending.data() + console.at, count);
  console.at += count;
  return static_cast<std::ptrdiff_t>(count);
}

}  // namespace

std::ptrdiff_t Read(File file, void* buffer, std::size_t size, ErrorCode& error) {
  if (size == 0) return 0;
  DWORD mode;
  if (::GetConsoleMode(Handle(file), &mode)) return ReadConsole(Handle(file), static_cast<char*>(buffer), size, error);
  const DWORD request = static_cast<DWORD>(std::min<std::size_t>(size, DWORD{1} << 30));
  DWORD count = 0;
  if (::ReadFile(Handle(file), buffer, request, &count, nullptr)) return count;
  const DWORD reason = ::GetLastError();
  // A pipe whose writer has closed it has ended.
  if (reason == ERROR_BROKEN_PIPE || reason == ERROR_HANDLE_EOF) return 0;
  error = static_cast<ErrorCode>(reason);
  return -1;
}

std::ptrdiff_t Write(File file, const void* data, std::size_t size, ErrorCode& error) {
  if (size == 0) return 0;
  DWORD mode;
  if (::GetConsoleMode(Handle(file), &mode)) {
    // A console shows UTF-16; our bytes are UTF-8 (whole lines, so no character is split).
    const std::wstring wide = Wide(std::string_view(static_cast<const char*>(data), size));
    const wchar_t* at = wide.data();
    std::size_t left = wide.size();
    while (left > 0) {
      DWORD written = 0;
      const DWORD request = static_cast<DWORD>(std::min<std::size_t>(left, 1 << 15));
      if (!::WriteConsoleW(Handle(file), at, request, &written, nullptr) || written == 0) {
        error = static_cast<ErrorCode>(::GetLastError());
        return -1;
      }
      at += written;
      left -= written;
    }
    return static_cast<std::ptrdiff_t>(size);
  }
  const DWORD request = static_cast<DWORD>(std::min<std::size_t>(size, DWORD{1} << 30));
  DWORD count = 0;
  if (!::WriteFile(Handle(file), data, request, &count, nullptr)) {
    error = static_cast<ErrorCode>(::GetLastError());
    return -1;
  }
  if (count == 0) {  // no progress and no reason: do not let the caller spin
    error = ERROR_WRITE_FAULT;
    return -1;
  }
  return count;
}

File OpenForReading(std::string_view name, ErrorCode& error) {
  // A name with a NUL character names no file; the system would read only its start.
  // Nor does one with a wildcard: ExpandFileOperand found no file it matches, which the
  // system would call an invalid name.
  if (name.empty() || name.find('\0') != std::string_view::npos || name.find_first_of("*?") != std::string_view::npos) {
    error = ERROR_FILE_NOT_FOUND;
    return kNoFile;
  }
  // Others may go on reading, writing, renaming or deleting the file while it is read, as
  // on POSIX systems. Not inherited by programs started from here (no security attributes).
  const HANDLE handle = ::CreateFileW(Wide(name).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = static_cast<ErrorCode>(::GetLastError());
    return kNoFile;
  }
  return FromHandle(handle);
}

void Close(File file) { ::CloseHandle(Handle(file)); }

std::optional<FileIdentity> RegularFileIdentity(File file) {
  if (::GetFileType(Handle(file)) != FILE_TYPE_DISK) return std::nullopt;
  FILE_STANDARD_INFO standard;
  if (::GetFileInformationByHandleEx(Handle(file), FileStandardInfo, &standard, sizeof standard) &&
      standard.Directory)
    return std::nullopt;
  // The 128-bit identifier of newer file systems (folded to 64 bits: the upper half is 0 on
  // NTFS); where the system has none, the 64-bit file index.
  FILE_ID_INFO id;
  if (::GetFileInformationByHandleEx(Handle(file), FileIdInfo, &id, sizeof id)) {
    std::uint64_t halves[2];
    static_assert(sizeof halves == sizeof id.FileId.Identifier);
    std::memcpy(halves, id.FileId.Identifier, sizeof halves);
    return FileIdentity{id.VolumeSerialNumber, halves[0] ^ halves[1], id.VolumeSerialNumber != 0};
  }
  BY_HANDLE_FILE_INFORMATION information;
  if (!::GetFileInformationByHandle(Handle(file), &information) ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return std::nullopt;
  return FileIdentity{information.dwVolumeSerialNumber,
                      (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

namespace {

// The system's text for `error` in `language` (0: the system's choice), without its full
// stop and line end; empty when it has none in that language.
std::string SystemErrorText(DWORD error, LANGID language) {
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
      language, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
  std::string message;
  if (length > 0 && text) message = Utf8(text, length);
  if (text) ::LocalFree(text);
  // The system's texts end in a full stop and a line end; the report adds its own end.
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
    message.pop_back();
  if (!message.empty() && message.back() == '.') message.pop_back();
  return message;
}

}  // namespace

std::string ErrorText(ErrorCode error) {
  const DWORD code = static_cast<DWORD>(error);
  // Asked for in that language only: the system does not fall back to another then.
  const LANGID language = ::GetUserDefaultUILanguage();
  if (PRIMARYLANGID(language) == LANG_GERMAN)
    if (std::string text = SystemErrorText(code, language); !text.empty()) return text;
  if (const std::string_view text = windows::GermanErrorText(code); !text.empty()) return std::string(text);
  if (std::string text = SystemErrorText(code, 0); !text.empty()) return text;
  return "Fehler " + std::to_string(static_cast<unsigned long>(code));
}

ErrorCode OutOfMemoryError() { return ERROR_NOT_ENOUGH_MEMORY; }
ErrorCode InputOutputError() { return ERROR_WRITE_FAULT; }
ErrorCode BadFileError() { return ERROR_INVALID_HANDLE; }

namespace {

HANDLE terminationEvent = nullptr;

BOOL WINAPI OnConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      ::SetEvent(terminationEvent);
      // Returning would end the process at once: the program's own thread ends it instead,
      // quietly, before the system's time for it runs out.
      ::Sleep(INFINITE);
      return TRUE;
    default:
      return FALSE;  // Ctrl-C and Ctrl-Break end the program as usual
  }
}

}  // namespace

File WatchTerminationRequest() {
  if (terminationEvent) return FromHandle(terminationEvent);
  terminationEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!terminationEvent) return kNoFile;
  ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
  return FromHandle(terminationEvent);
}

}  // namespace velmor::os
