#include "cli/usage.h"

#include <string>

#include "cli/version.h"
#include "messages/translate.h"

// Looked up at each call, in the user's language at the time.
std::string_view UsageSynopsis() {
  return Translate(
    "Usage: scorecalc [--decimal-separator=C] [--] EXAM TARGET [RATIO]\n"
    "       scorecalc --csv [TABLE OPTIONS] [FILE|-]\n"
    "       scorecalc --table IN --output OUT [TABLE OPTIONS]\n"
    "       scorecalc --help | --version\n");
}

std::string HelpText() {
  return std::string(UsageSynopsis()) + "\n" +
         std::string(Translate(
    "Prints the coursework score needed to reach the TARGET total with the given EXAM\n"
    "score, then the total that this coursework yields. RATIO (coursework:exam) is 2:8,\n"
    "3:7 (the default) or 4:6. Arguments not starting with \"--\" are values, so negative\n"
    "numbers need no \"--\"; after \"--\" every argument is a value.\n"
    "\n"
    "  --decimal-separator=C  read numbers with C as the decimal separator instead of the\n"
    "                         one of the locale (LC_ALL, LC_NUMERIC, LANG)\n"
    "  --csv                  read a class table from FILE, or standard input when FILE is\n"
    "                         \"-\" or absent, and write it to standard output with\n"
    "                         coursework, total and error columns; totals with \".\";\n"
    "                         a workbook's sheet as UTF-8 CSV\n"
    "  --table IN --output OUT\n"
    "                         read a class table from IN and write it to OUT in IN's\n"
    "                         kind (encoding, delimiter), the totals with the decimal\n"
    "                         separator the table is read with; a workbook as a copy\n"
    "                         with the results added on its sheet; OUT is written\n"
    "                         whole or not at all\n"
    "\n"
    "A class table is CSV or tab-separated text in UTF-8, UTF-16 or GB18030, or an Excel\n"
    "workbook (.xlsx, or .xls, written back as .xlsx), read from its first sheet with a\n"
    "header. Its header, the first row of the first 20 that has one, names an exam\n"
    "column (exam, 卷面成绩, 卷面分, 期末成绩, 考试成绩; else a name with 期末, 考试, 卷面,\n"
    "笔试, exam or final over cells mostly scores from 0 to 100) and optionally target\n"
    "(target, 目标, 目标成绩, 目标分) and ratio (ratio, 比例) columns. Rows above it are\n"
    "kept as they are. Weights in the exam and coursework headers (平时成绩(30%),\n"
    "期末成绩(70%)) are the table's ratio, over --ratio.\n"
    "TABLE OPTIONS:\n"
    "  --target=T             the target of rows without one\n"
    "  --ratio=R              the ratio of rows without one (default 3:7)\n"
    "  --decimal-separator=C  also for tables, which otherwise read numbers with \",\"\n"
    "                         when separated by semicolons\n"
    "  --encoding=E           utf-8, utf-16, utf-16le, utf-16be or gb18030 instead of\n"
    "                         the one found from the bytes\n"
    "  --delimiter=D          \",\", \";\" or tab instead of the one found from the header\n"
    "  --exam-column=NAME, --target-column=NAME, --ratio-column=NAME\n"
    "                         the header names of these columns\n"
    "  --quiet                with --table, no summary (counts, settings, file saved)\n"
    "                         on standard error\n"
    "  --help                 print this text\n"
    "  --version              print the version\n"
    "\n"
    "Exit status: 0 when everything was computed, 1 when a calculation failed (for a\n"
    "table: any row), 2 for a usage or input error (a table that can't be used).\n"));
}

std::string_view VersionText() {
  static const std::string text = "scorecalc (Score Helper) " + std::string(kScoreHelperVersion) +
                                  "\nCopyright (c) the Score Helper authors. MIT License.\n";
  return text;
}
