// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The operating-system interface in the web build (WebAssembly): in a browser page, and
// under node for velmor-cli and the tests. Files and paths come through the POSIX calls of
// the build's C library (os/posix/files_posix.cpp), which reach the machine's files under
// node; the standard streams are node's own descriptors, read and written directly.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "os/system.h"

namespace velmor::os {
namespace {

// The decimal symbol of a language tag by the JavaScript engine's own number formatting:
// in a page, the browser's first language (the one it asks web sites for); under node, the
// locale the environment names for numbers (LC_ALL, else LC_NUMERIC, else LANG, as a POSIX
// program reads it), "de_DE.UTF-8" taken as "de-DE". 0 when none can be read.
EM_JS(int, ReadDecimalSymbolCode, (), {
  var tag = "";
  if (typeof process === "object" && process.versions && process.versions.node) {
    var env = process.env;
    var name = env.LC_ALL || env.LC_NUMERIC || env.LANG || "";
    if (name === "C" || name === "POSIX" || name.lastIndexOf("C.", 0) === 0) return 0;
    tag = name.split(/[.@]/)[0].replace(/_/g, "-");
  } else if (typeof navigator === "object") {
    tag = (navigator.languages && navigator.languages[0]) || navigator.language || "";
  }
  if (!tag) return 0;
  try {
    // A language the engine does not know names no settings (it would take its own default).
    if (Intl.NumberFormat.supportedLocalesOf([tag]).length === 0) return 0;
    var parts = new Intl.NumberFormat(tag).formatToParts(1.5);
    for (var i = 0; i < parts.length; i++)
      if (parts[i].type === "decimal") return parts[i].value.length === 1 ? parts[i].value.charCodeAt(0) : 0;
  } catch (e) {
    // A tag the engine refuses names no settings.
  }
  return 0;
});

// The C library's standard streams stand for a terminal and pass every byte through text
// decoding, and a read waits until its whole buffer is filled: no good for a filter that
// must pass any bytes through and answer each line as it comes. So the standard streams are
// node's descriptors 0, 1 and 2, used through node's file functions; a failure comes back
// as the negative of the system's error number. In a page there are none.
EM_JS(int, NodeReadStream, (int fd, void* buffer, int size), {
  if (typeof process !== "object" || !process.versions || !process.versions.node) return -9;
  var fs = require("fs");
  for (;;) {
    try {
      return fs.readSync(fd, HEAPU8, buffer, size, null);
    } catch (e) {
      if (e.code === "EOF") return 0;
      // A descriptor made non-blocking by whoever handed it over: wait a moment, read again.
      if (e.code === "EAGAIN") {
        Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 2);
        continue;
      }
      return typeof e.errno === "number" && e.errno < 0 ? e.errno : -5;
    }
  }
});

EM_JS(int, NodeWriteStream, (int fd, const void* data, int size), {
  if (typeof process !== "object" || !process.versions || !process.versions.node) return -9;
  var fs = require("fs");
  for (;;) {
    try {
      return fs.writeSync(fd, HEAPU8, data, size);
    } catch (e) {
      if (e.code === "EAGAIN") {
        Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 2);
        continue;
      }
      return typeof e.errno === "number" && e.errno < 0 ? e.errno : -5;
    }
  }
});

// A regular file's device and index as two numbers each into `identity` (0: not a regular
// file or not known; 1: known).
EM_JS(int, NodeStreamIdentity, (int fd, double* identity), {
  if (typeof process !== "object" || !process.versions || !process.versions.node) return 0;
  try {
    var status = require("fs").fstatSync(fd);
    if (!status.isFile()) return 0;
    HEAPF64[identity >> 3] = status.dev;
    HEAPF64[(identity >> 3) + 1] = status.ino;
    return 1;
  } catch (e) {
    return 0;
  }
});

// Node reports the system's error numbers (Linux's); the C library here has numbers of its
// own for the same reasons.
ErrorCode FromSystemError(int negative) {
  switch (-negative) {
    case 2: return ENOENT;
    case 4: return EINTR;
    case 5: return EIO;
    case 9: return EBADF;
    case 11: return EAGAIN;
    case 12: return ENOMEM;
    case 13: return EACCES;
    case 21: return EISDIR;
    case 27: return EFBIG;
    case 28: return ENOSPC;
    case 32: return EPIPE;
    case 122: return EDQUOT;
    default: return EIO;
  }
}

bool IsStandardStream(File file) { return file >= 0 && file <= 2; }
int Descriptor(File file) { return static_cast<int>(file); }

}  // namespace

char ReadDecimalSymbol() {
  const int code = ReadDecimalSymbolCode();
  // One ASCII character only, as on the other systems: "٫" cannot stand in our texts.
  return code > 0 && code < 0x80 ? static_cast<char>(code) : '.';
}

// The engine knows every language it is given; nothing is ever missing.
std::string MissingNumberLocale() { return {}; }

// The program has no file of its own in a page; its name is the same wherever the page lies
// and whatever its file is called.
std::string ExecutablePath() { return "velmor"; }

CodeModule ModuleOfAddress(const void* address) {
  return {ExecutablePath(), reinterpret_cast<std::uintptr_t>(address) - kNoModuleBase};
}

// Node's messages and streams need no preparing.
void PrepareCommandLineProcess() {}

StandardFiles StandardStreams() { return {0, 1, 2}; }

std::ptrdiff_t Read(File file, void* buffer, std::size_t size, ErrorCode& error) {
  if (IsStandardStream(file)) {
    const int count = NodeReadStream(Descriptor(file), buffer, static_cast<int>(std::min<std::size_t>(size, 1 << 30)));
    if (count >= 0) return count;
    // A pipe whose writer has gone is an end, as on the other systems.
    if (-count == 32) return 0;
    error = FromSystemError(count);
    return -1;
  }
  for (;;) {
    const ssize_t count = ::read(Descriptor(file), buffer, size);
    if (count >= 0) return count;
    if (errno != EINTR) {
      error = errno;
      return -1;
    }
  }
}

std::ptrdiff_t Write(File file, const void* data, std::size_t size, ErrorCode& error) {
  if (size == 0) return 0;
  if (IsStandardStream(file)) {
    const int count = NodeWriteStream(Descriptor(file), data, static_cast<int>(std::min<std::size_t>(size, 1 << 30)));
    if (count > 0) return count;
    error = count == 0 ? EIO : FromSystemError(count);  // no progress and no reason: no spinning
    return -1;
  }
  for (;;) {
    const ssize_t count = ::write(Descriptor(file), data, size);
    if (count > 0) return count;
    if (count == 0 || errno != EINTR) {
      error = count == 0 ? EIO : errno;
      return -1;
    }
  }
}

std::optional<FileIdentity> RegularFileIdentity(File file) {
  if (IsStandardStream(file)) {
    double identity[2] = {0, 0};
    if (!NodeStreamIdentity(Descriptor(file), identity)) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(identity[0]), static_cast<std::uint64_t>(identity[1])};
  }
  struct stat status;
  if (::fstat(Descriptor(file), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

// A page is never asked to end; under node the signals end the process as they come.
File WatchTerminationRequest() { return kNoFile; }

}  // namespace velmor::os
