// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What Velmor asks of the operating system, in one place: the user's decimal symbol, the
// program's own file, files and the standard streams, and the system's request to end.
// One implementation per system (os/posix/, os/windows/), chosen by the build; code above
// calls only this. Every text passed in or out is UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::os {

// ---- The user's number settings -------------------------------------------------------

// The user's decimal symbol as one byte, or "." when it cannot be read or is not one byte
// that stands for one character (POSIX: RADIXCHAR of the LC_NUMERIC the C library resolves
// from LC_ALL, LC_NUMERIC and LANG, ASCII only; Windows: the first character of the thread
// locale's LOCALE_SDECIMAL, when it is one byte of the ANSI code page). Read anew each call.
char ReadDecimalSymbol();

// The locale the user names for numbers when the system cannot load it (POSIX: LC_ALL, else
// LC_NUMERIC, else LANG, not installed); the decimal symbol is then ".". Empty when there is
// nothing to tell (always on Windows, whose settings are never missing).
std::string MissingNumberLocale();

// ---- The program itself ---------------------------------------------------------------

// The full path of the running program's file; empty when the system does not tell.
std::string ExecutablePath();

// The module (the program or a shared library) that holds code `address`: its file name
// without folder and the address's offset from the module's start. An address that lies in
// no module (or none at all) is given as the program's own file name and the address less
// 4096, as the last-resort text has it.
struct CodeModule {
  std::string fileName;
  std::uintptr_t offset = 0;
};
CodeModule ModuleOfAddress(const void* address);
// What an address in no module is counted from: the rule of the last-resort text.
inline constexpr std::uintptr_t kNoModuleBase = 4096;

// The last part of `path`, after its last folder separator ("/"; on Windows "\\" too).
std::string_view FileNameOfPath(std::string_view path);

// The command line's arguments after the program's name, in UTF-8 (Windows: from the wide
// command line, so that any name of a file arrives whole). `argc` and `argv` are main()'s.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// The files a file operand of the command line names, in UTF-8. POSIX: the operand itself
// (the shell has expanded its wildcards). Windows, whose programs expand their own: an
// operand whose last part holds "*" or "?" gives the files of its folder that match it (not
// folders, not hidden or system files), sorted by name without regard to case; when none
// matches, the operand itself, which then opens as a missing file.
std::vector<std::string> ExpandFileOperand(std::string_view operand);

// Sets up a command-line program's process: the system's texts in the user's language and
// character set (POSIX), the standard streams in binary mode (Windows: no CR added before
// LF, no end at a Ctrl-Z byte).
void PrepareCommandLineProcess();

// ---- Files and standard streams -------------------------------------------------------

// The first `byte` in [begin, end), or null: memchr, but the Windows C run time's is a
// plain loop over single bytes, and velmor-cli calls it on every line. An empty range may be
// given as two null pointers (the data of an empty string view).
const char* FindByte(const char* begin, const char* end, char byte);

// A file as the system knows it: a descriptor (POSIX) or a handle (Windows).
using File = std::intptr_t;
inline constexpr File kNoFile = -1;

// The system's reason for a failure: errno (POSIX) or the error code (Windows).
using ErrorCode = int;

struct StandardFiles {
  File input, output, error;
};
StandardFiles StandardStreams();

// Reads up to `size` bytes: the count read, 0 at the end of the input, -1 on failure with
// the reason in `error`. An interrupted read is repeated; a pipe whose writer has gone is an
// end, not a failure. Windows: a console is read as UTF-16 and handed on as UTF-8, whatever
// its code page, and Ctrl+Z ends its input as it does for the system's own programs.
std::ptrdiff_t Read(File file, void* buffer, std::size_t size, ErrorCode& error);

// Writes up to `size` bytes: the count written (at least 1 when size > 0), or -1 on failure
// with the reason in `error`. An interrupted write is repeated.
std::ptrdiff_t Write(File file, const void* data, std::size_t size, ErrorCode& error);

// Opens the file of UTF-8 name `name` for reading: the file, or kNoFile with the reason in
// `error`. The file is not handed on to programs this one starts.
File OpenForReading(std::string_view name, ErrorCode& error);
void Close(File file);

// Which regular file `file` is; none when it is no regular file (a pipe, a terminal) or
// cannot be asked. A device the system does not name (wine names none for the standard
// handles it makes of a POSIX program's files) is taken to be any: better to refuse a file
// by mistake than to read one's own output without end.
struct FileIdentity {
  std::uint64_t device = 0, index = 0;
  bool deviceKnown = true;
  friend bool operator==(const FileIdentity& a, const FileIdentity& b) {
    return a.index == b.index && (a.device == b.device || !a.deviceKnown || !b.deviceKnown);
  }
};
std::optional<FileIdentity> RegularFileIdentity(File file);

// The system's text for `error`, in the user's language where the system has one. Windows:
// the texts go into German sentences, so the system's own text is taken when the user's
// language is German; otherwise, or when the system has none, German texts of our own for
// the common reasons, and only for the rare rest the system's text in its language.
std::string ErrorText(ErrorCode error);

// Reasons the code above reports itself.
ErrorCode OutOfMemoryError();
ErrorCode InputOutputError();
ErrorCode BadFileError();

// ---- The request to end ---------------------------------------------------------------

// Starts watching for the system's request to end the program quietly (POSIX: SIGTERM, and
// SIGHUP unless it is ignored; Windows: the console's close, log-off and shutdown events).
// Returns what signals the request: a descriptor that becomes readable (POSIX) or an event
// object that becomes set (Windows); kNoFile when it cannot be watched. Called once, early.
File WatchTerminationRequest();

}  // namespace velmor::os
