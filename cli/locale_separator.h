#pragma once
// The decimal separator of the user's locale, as the C library resolves LC_ALL, LC_NUMERIC
// and LANG.

// The locale's decimal point when it is one UTF-16 unit of UTF-8, "." otherwise (no such
// locale, an empty or multi-character point). Leaves the process's numeric locale as it was.
char16_t UserLocaleDecimalSeparator();
