// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/last_resort.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "core/exceptions.h"
#include "core/texts.h"
#include "os/system.h"

namespace velmor {
namespace {

std::string HexAddress(std::uintptr_t address) {
  // Two digits per byte plus the terminating zero hold the widest address. The format pads to at
  // least eight digits, so 0x1A2B becomes "00001A2B", and a longer address keeps all its digits.
  char buffer[2 * sizeof(address) + 1];
  std::snprintf(buffer, sizeof buffer, "%08llX", static_cast<unsigned long long>(address));
  return buffer;
}

// The first `limit` characters of UTF-8 `text` (a character's continuation bytes stay with it).
std::string CutAfterCharacters(std::string text, std::size_t limit) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // UTF-8 continuation bytes have the bit pattern 10xxxxxx, so masking with 0xC0 leaves 0x80 for
    // them alone.
    const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    // The cut falls on the first byte of the character after the limit, so no character is split.
    // With limit 2, "aäb" counts a, ä and b at bytes 0, 1 and 3 and is resized to 3 bytes, "aä".
    if (startsCharacter && ++characters > limit) {
      text.resize(i);
      break;
    }
  }
  return text;
}

std::string Demangled(const char* mangled) {
  int status = 0;
  // With no buffer passed in, __cxa_demangle allocates the result with malloc, so it must be
  // released with free, not delete.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                               std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

}  // namespace

std::string LastResortText(std::string_view className, std::string_view moduleFileName,
                           std::uintptr_t moduleOffset, std::string_view message) {
  std::string text(box_texts::kLastResortException);
  text += className;
  text += box_texts::kLastResortInModule;
  text += moduleFileName;
  text += box_texts::kLastResortAt;
  text += HexAddress(moduleOffset);
  text += ".\n";
  text += message;
  // The empty test must come first, because back() on an empty view is undefined.
  if (!message.empty() && message.back() != '.') text += '.';
  // Cutting comes last, so the prefix and the added full stop count towards the limit too.
  return CutAfterCharacters(std::move(text), kLastResortMaxCharacters);
}

std::string LastResortTextForCurrentFailure() {
  try {
    // Rethrows the failure being handled so that the handlers below can sort it by type. With no
    // failure in flight, this would call std::terminate.
    throw;
  } catch (const Exception& failure) {
    const os::CodeModule where = os::ModuleOfAddress(failure.RaiseAddress());
    return LastResortText(failure.ClassName(), where.fileName, where.offset, failure.Message());
  } catch (const std::exception& failure) {
    // No raise address is recorded for failures of the C++ run time.
    const os::CodeModule where = os::ModuleOfAddress(nullptr);
    // typeid on the reference gives the thrown type rather than std::exception, so the box names
    // the derived class.
    return LastResortText(Demangled(typeid(failure).name()), where.fileName, where.offset,
                          failure.what());
  } catch (...) {
#if defined(__EMSCRIPTEN__)
    // Exceptions thrown as JavaScript values do not tell their type.
    const std::type_info* type = nullptr;
#else
    const std::type_info* type = abi::__cxa_current_exception_type();
#endif
    const os::CodeModule where = os::ModuleOfAddress(nullptr);
    // Without a type the class reads "Exception". Such a failure has no message to ask for, so the
    // text ends after the line break.
    return LastResortText(type ? Demangled(type->name()) : std::string("Exception"),
                          where.fileName, where.offset, "");
  }
}

}  // namespace velmor
