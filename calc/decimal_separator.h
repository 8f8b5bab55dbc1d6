#pragma once
// The user's decimal separator, the one outside setting the number reader obeys. Front ends
// set it at start and again when the system announces a change of the user's settings.

// "." until a front end sets it.
char16_t DecimalSeparator();
// A separator of 0 (the locale supplied none) means ".".
void SetDecimalSeparator(char16_t separator);
