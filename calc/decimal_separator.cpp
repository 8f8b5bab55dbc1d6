#include "calc/decimal_separator.h"

namespace {
char16_t g_decimalSeparator = u'.';
}

char16_t DecimalSeparator() { return g_decimalSeparator; }

void SetDecimalSeparator(char16_t separator) { g_decimalSeparator = separator == 0 ? u'.' : separator; }
