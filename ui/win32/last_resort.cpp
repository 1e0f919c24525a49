// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win32/last_resort.h"

#include <windows.h>

#include <cstdint>
#include <exception>
#include <new>

#include "core/exceptions.h"
#include "ui/last_resort.h"
#include "ui/win32/wide_text.h"

namespace velmor::win32 {
namespace {

// An address in no module is given as the program's own file name and the address less 4096.
constexpr std::uintptr_t kNoModuleBase = 4096;

// A null module gives the name of the program's own executable. Only the part after the last slash
// or backslash is kept, so "C:\Apps\demo.exe" becomes "demo.exe"; a name without either stays
// whole.
std::string ModuleFileName(HMODULE module) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  std::wstring_view name(path, length);
  const std::size_t slash = name.find_last_of(L"\\/");
  if (slash != std::wstring_view::npos) name.remove_prefix(slash + 1);
  return Narrow(name);
}

struct CodeLocation {
  std::string moduleFileName;
  std::uintptr_t offset = 0;
};

// The offset is counted from the module's load address: 0x401234 in a module loaded at 0x400000
// gives 0x1234. The flags make the call take the pointer as an address, not a name, and leave the
// module's reference count alone, so nothing has to be released.
CodeLocation LocateCodeAddress(const void* address) {
  HMODULE module = nullptr;
  if (address && GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                    static_cast<LPCWSTR>(address), &module))
    return {ModuleFileName(module),
            reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(module)};
  // An address of 0x5000 in no module gives 0x4000. A null address skips the lookup and comes here
  // too; the unsigned subtraction then wraps round.
  return {ModuleFileName(nullptr), reinterpret_cast<std::uintptr_t>(address) - kNoModuleBase};
}

}  // namespace

// Rethrows the failure being handled to find its type again; with none active, the bare throw
// would end in std::terminate. Only the Exception branch has a raise address and a class name to
// report, so the other two pass null and the fixed name "Exception".
std::string LastResortTextForCurrentFailure() {
  try {
    throw;
  } catch (const Exception& failure) {
    const CodeLocation where = LocateCodeAddress(failure.RaiseAddress());
    return LastResortText(failure.ClassName(), where.moduleFileName, where.offset, failure.Message());
  } catch (const std::exception& failure) {
    const CodeLocation where = LocateCodeAddress(nullptr);
    return LastResortText("Exception", where.moduleFileName, where.offset, failure.what());
  } catch (...) {
    const CodeLocation where = LocateCodeAddress(nullptr);
    return LastResortText("Exception", where.moduleFileName, where.offset, "");
  }
}

void ShowLastResortBox(const std::string& text) {
  MessageBoxW(nullptr, Widen(text).c_str(), Widen(kLastResortCaption).c_str(),
              MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

}  // namespace velmor::win32
