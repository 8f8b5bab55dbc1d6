/*
 * Follows the inner exceptions to the last one; if its message is empty, the outermost exception's
 * is used.
 */
#include "runtime/error_text.h"

UnicodeString ErrorBoxText(const Exception& error) {
  const Exception* innermost = &error;
  while (innermost->InnerException() != nullptr) innermost = innermost->InnerException();
  UnicodeString text = innermost->Message().empty() ? error.Message() : innermost->Message();
  if (!text.empty() && text.back() > u'.') text += u'.';
  return text;
}
