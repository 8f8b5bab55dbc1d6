// The page's first module: Button1Click's calculation alone, small enough to arrive with the
// page's face, so that 计算 answers while the program itself is still on its way. A press it
// cannot answer (any error) is left to the program, which shows the error box.
#include <emscripten/emscripten.h>

#include <string>

#include "calc/calculate.h"
#include "calc/decimal_separator.h"
#include "runtime/fp_environment.h"

namespace {

// The answer of the last call: the coursework text, a NUL, the total text, a NUL.
std::u16string answer;

}  // namespace

// The texts are UTF-16, as the fields hold them. Returns the answer, or null for a press the
// program is to take (the text isn't a number, a value overflows, no ratio is picked).
extern "C" EMSCRIPTEN_KEEPALIVE const char16_t* early_answer(int ratioIndex, const char16_t* exam, int examLength,
                                                             const char16_t* target, int targetLength,
                                                             int decimalSeparator) {
  if (!FloatingPointEnvironmentIsSet()) SetFloatingPointEnvironment();
  SetDecimalSeparator(static_cast<char16_t>(decimalSeparator));
  try {
    TextResultFields fields;
    Calculate(ratioIndex, std::u16string_view(exam, examLength), std::u16string_view(target, targetLength), fields);
    answer = fields.coursework + u'\0' + fields.total + u'\0';
    return answer.c_str();
  } catch (...) {
    return nullptr;
  }
}
