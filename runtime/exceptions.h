#pragma once
// The run-time library's exceptions: one message text each, optionally wrapping an inner one.

#include <exception>
#include <memory>
#include <string>

#include "runtime/unicode_string.h"

class Exception : public std::exception {
 public:
  explicit Exception(UnicodeString message) : message_(std::move(message)) {}
  Exception(UnicodeString message, std::shared_ptr<const Exception> inner)
      : message_(std::move(message)), inner_(std::move(inner)) {}

  const UnicodeString& Message() const noexcept { return message_; }
  const Exception* InnerException() const noexcept { return inner_.get(); }
  // UTF-8 for std::exception users; computed once at construction would cost every throw.
  const char* what() const noexcept override;

 private:
  UnicodeString message_;
  std::shared_ptr<const Exception> inner_;
  mutable std::string what_;
};

// A text is not a number.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// Thrown to end an operation quietly: never shown.
class EAbort : public Exception {
 public:
  using Exception::Exception;
  EAbort();
};

// Floating-point faults of the arithmetic environment.
class EMathError : public Exception {
 public:
  using Exception::Exception;
};
class EInvalidOp : public EMathError {
 public:
  EInvalidOp();
};
class EZeroDivide : public EMathError {
 public:
  EZeroDivide();
};
class EOverflow : public EMathError {
 public:
  EOverflow();
};

// "'<text>' is not a valid floating point value", with the text inserted verbatim.
EConvertError InvalidFloatError(std::u16string_view text);
