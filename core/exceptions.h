// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The failure classes. Every failure carries a German message text that the error box shows.
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include "core/texts.h"
#include "core/utf8.h"

namespace velmor {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message);

  const std::string& Message() const noexcept { return message_; }
  virtual const char* ClassName() const noexcept { return "Exception"; }
  const char* what() const noexcept override { return message_.c_str(); }

  // The code address from which the failure was raised (for the last-resort box).
  const void* RaiseAddress() const noexcept { return raiseAddress_; }

 private:
  std::string message_;
  const void* raiseAddress_;
};

// Declares a failure class; `defaultText` is the message when none is given.
#define VELMOR_FAILURE_CLASS(Name, Base, defaultText)                               \
  class Name : public Base {                                                        \
   public:                                                                          \
    Name() : Base(std::string(defaultText)) {}                                      \
    explicit Name(std::string message) : Base(std::move(message)) {}                \
    const char* ClassName() const noexcept override { return #Name; }               \
  }

VELMOR_FAILURE_CLASS(EAbort, Exception, "");
VELMOR_FAILURE_CLASS(EConvertError, Exception, "");
VELMOR_FAILURE_CLASS(EMathError, Exception, "");
VELMOR_FAILURE_CLASS(EInvalidOp, EMathError, messages::kInvalidOp);
VELMOR_FAILURE_CLASS(EZeroDivide, EMathError, messages::kZeroDivide);
VELMOR_FAILURE_CLASS(EOverflow, EMathError, messages::kOverflow);
VELMOR_FAILURE_CLASS(EUnderflow, EMathError, messages::kUnderflow);
VELMOR_FAILURE_CLASS(EIntError, Exception, "");
VELMOR_FAILURE_CLASS(EDivByZero, EIntError, messages::kDivByZero);
VELMOR_FAILURE_CLASS(ERangeError, EIntError, messages::kRangeError);
VELMOR_FAILURE_CLASS(EIntOverflow, EIntError, messages::kIntOverflow);
VELMOR_FAILURE_CLASS(EOutOfMemory, Exception, messages::kOutOfMemory);
VELMOR_FAILURE_CLASS(EInvalidPointer, Exception, messages::kInvalidPointer);
VELMOR_FAILURE_CLASS(EInvalidCast, Exception, messages::kInvalidCast);
VELMOR_FAILURE_CLASS(EPrivilege, Exception, messages::kPrivilege);
VELMOR_FAILURE_CLASS(EControlC, Exception, messages::kControlC);
VELMOR_FAILURE_CLASS(EStackOverflow, Exception, messages::kStackOverflow);

#undef VELMOR_FAILURE_CLASS

// The most characters an argument may have for a message made from `pattern` (with one
// "%s") to hold at most 4096 characters.
constexpr std::size_t ArgumentRoom(std::string_view pattern) {
  return messages::kMaxComposedCharacters - (utf8::CountCharacters(pattern) - 2);
}

// Appends `pattern` with `argument` in place of its one "%s", as plain text (the argument is
// never read as a pattern), every byte of an invalid UTF-8 sequence shown as U+FFFD. When
// the message would hold more than 4096 characters, appends nothing and returns false; such
// an argument is counted, never copied (it may be as long as a whole file). Every message
// with a text filled in is made here.
bool AppendComposedMessage(std::string_view pattern, std::string_view argument, std::string& out);

// The same message as a string; EConvertError "Format-Ergebnis länger als 4096 Zeichen"
// when it would be too long.
std::string ComposeMessage(std::string_view pattern, std::string_view argument);

// The error box's full-stop rule: a "." is appended when the text is not empty and its last
// byte is above "." (code 46). A multi-byte UTF-8 character ends in a byte above 127.
std::string ApplyFullStopRule(std::string text);

}  // namespace velmor
