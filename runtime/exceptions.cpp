/*
 * Gives the exceptions their fixed messages and converts a message to UTF-8 when what() is first
 * called, keeping the result in what_ so that the returned pointer outlives the call.
 */
#include "runtime/exceptions.h"

const char* Exception::what() const noexcept {
  try {
    if (what_.empty()) what_ = UnicodeToUtf8(message_);
  } catch (...) {
    // The conversion may throw, and an exception leaving a noexcept function would end the
    // program.
    return "Exception";
  }
  return what_.c_str();
}

EAbort::EAbort() : Exception(u"Operation aborted") {}
EInvalidOp::EInvalidOp() : EMathError(u"Invalid floating point operation") {}
EZeroDivide::EZeroDivide() : EMathError(u"Floating point division by zero") {}
EOverflow::EOverflow() : EMathError(u"Floating point overflow") {}

EConvertError InvalidFloatError(std::u16string_view text) {
  // Concatenated, never formatted: the text may hold anything, '%' included.
  UnicodeString message;
  message.reserve(text.size() + 42);
  message += u'\'';
  message += text;
  message += u"' is not a valid floating point value";
  return EConvertError(std::move(message));
}
