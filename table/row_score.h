#pragma once
// One row's calculation with its reason in the table's language: a Chinese table's row says
// why in Chinese, from every front alike.

#include <string_view>

#include "calc/score_outcome.h"

// CalculateScore, with the reasons it gives (a text that is no number, an overflow) in
// `language`; the English catalog's words are CalculateScore's own.
ScoreOutcome ScoreInLanguage(int ratioIndex, std::string_view examUtf8, std::string_view targetUtf8,
                             char16_t separator, std::string_view language);
