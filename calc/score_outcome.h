#pragma once
// One calculation from UTF-8 texts to the texts the window would show.

#include <string>
#include <string_view>

struct ScoreOutcome {
  bool computed = false;
  std::string coursework;  // when computed: the coursework field's text, e.g. " 0"
  std::string total;       // when computed: the total field's text, always with a "." point
  std::string error;       // otherwise: the error box's text, closing period included
};

// Runs Calculate with `separator` as the decimal separator. Invalid UTF-8 in the inputs becomes
// U+FFFD, so such a text is not a number and the error quotes it that way. `ratioIndex` must
// be 0, 1 or 2.
ScoreOutcome CalculateScore(int ratioIndex, std::string_view examUtf8, std::string_view targetUtf8, char16_t separator);
