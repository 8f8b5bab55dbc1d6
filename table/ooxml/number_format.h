#pragma once
// Number formats as both workbook formats keep them: a built-in format by its id (0 to 49), or a
// format code ("h:mm", "yyyy-mm-dd", "0.00"), and whether a number shown in one reads as a date,
// a time of day or both.

#include <string_view>

struct NumberFormatParts {
  bool date = false;
  bool time = false;
};

// Whether a built-in number format shows a time of day without a date.
bool IsBuiltInTimeFormat(int id);
// The date and time parts a built-in number format shows.
NumberFormatParts BuiltInFormatParts(int id);

// Whether a number format's code shows a time of day without a date ("h:mm", "[HH]:MM:SS"):
// hours, seconds or an elapsed time, and no day, year, era or digit.
bool IsTimeFormatCode(std::string_view code);
// The date and time parts a format code shows: a day or year is a date; hours or seconds, or a
// code IsTimeFormatCode takes, a time.
NumberFormatParts FormatCodeParts(std::string_view code);
