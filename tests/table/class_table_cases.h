#pragma once
// Class tables with what `scorecalc --csv` writes for them, shared by the tests of scorecalc
// and of the window, which must give the same bytes. The window's ratio field and target
// field stand where scorecalc has --ratio and --target.

#include <optional>
#include <string_view>

struct ClassTableCase {
  const char* name;
  std::string_view input;
  int ratioIndex;                  // the ratio field's item, --ratio's label below
  const char* ratioLabel;
  std::optional<const char*> target;  // the target field; nothing: empty field, no --target
  std::string_view output;
};

inline constexpr ClassTableCase kClassTableCases[] = {
    {"QuotedNameAndABadExam", "name,exam,target\n\"Doe, Jane\",50,60\nBob,abc,60\n", 1, "3:7", std::nullopt,
     "name,exam,target,coursework,total,error\n"
     "\"Doe, Jane\",50,60,83,59.90,\n"
     "Bob,abc,60,,,'abc' is not a valid floating point value.\n"},
    {"ByteOrderMarkAndCrlfKept", "\xEF\xBB\xBF" "exam,Target\r\n50,\r\n70,49\r\n", 1, "3:7", "60",
     "\xEF\xBB\xBF" "exam,Target,coursework,total,error\r\n"
     "50,,83,59.90,\r\n"
     "70,49, 0,49.00,\r\n"},
    {"QuotesAndLineBreakInAField", "exam,note\n50,\"say \"\"hi\"\"\nthere\"\n", 1, "3:7", "60",
     "exam,note,coursework,total,error\n"
     "50,\"say \"\"hi\"\"\nthere\",83,59.90,\n"},
    {"RatioCellsOverrideTheDefaultAndBadRowsSayWhy",
     "name,exam,ratio,target\nA,50,2:8,60\nB,50, 4:6 ,\nC,50,,\nD,50,9:1\nE\n\n", 0, "2:8", std::nullopt,
     "name,exam,ratio,target,coursework,total,error\n"
     "A,50,2:8,60,100,60.00,\n"
     "B,50, 4:6 ,,,,No target: the target cell is empty.\n"
     "C,50,,,,,No target: the target cell is empty.\n"
     "D,50,9:1,,,,\"Bad ratio '9:1': expected 2:8, 3:7 or 4:6.\"\n"
     "E,,,,,,No target: the target cell is empty.\n"},
    {"DefaultRatioAndTargetReachEveryRow", "name,exam,ratio\nA,50,\nB,50,4:6\n", 0, "2:8", "6e1",
     "name,exam,ratio,coursework,total,error\n"
     "A,50,,100,60.00,\n"
     "B,50,4:6,75,60.00,\n"},
    {"DefaultTargetOutOfRange", "exam\n50\n", 1, "3:7", "1e400",
     "exam,coursework,total,error\n"
     "50,,,Floating point overflow.\n"},
};

// Tables that cannot be used, with the reason scorecalc gives after the file's quoted name.
struct UnusableTableCase {
  const char* name;
  std::string_view input;
  const char* reason;
};

inline constexpr UnusableTableCase kUnusableTableCases[] = {
    {"NoExamColumn", "name,note\nBob,x\n",
     "no column in the first 20 rows is the exam column: none is named 'exam', 卷面成绩, 卷面分, 期末成绩 or 考试成绩, "
     "nor has 期末, 考试, 卷面, 笔试, 'exam' or 'final' in its name over cells that are mostly scores from 0 to 100"},
    {"NoClassTable", "name\nBob\n", "no class table found: the text has no columns, and none holds exam scores"},
    {"QuoteNeverClosed", "exam\n\"50\n", "the input is not valid CSV: line 2: quoted field is never closed"},
    {"Empty", "", "the input is empty: expected a header row with an 'exam' column"},
    {"TwoExamColumns", "exam,Exam\n", "the header has more than one 'exam' column (columns 1 and 2)"},
};
