// Class tables with what scorecalc --csv writes for them, the form's ratio and target standing for
// --ratio and --target (a selection of tests/table/class_table_cases.h, which holds the program
// to the same bytes). Strings hold bytes, one character each.
export const classTables = [
  {
    name: 'crlf.csv', target: '60', ratio: '3:7',
    input: '\xEF\xBB\xBFexam,Target\r\n50,\r\n70,49\r\n',
    output: '\xEF\xBB\xBFexam,Target,coursework,total,error\r\n50,,83,59.90,\r\n70,49, 0,49.00,\r\n',
    summary: "2 rows computed, 0 with an error, saved to 'crlf-scores.csv'.",
  },
  {
    name: 'class 3.csv', target: '', ratio: '2:8',
    input: 'name,exam,ratio,target\nA,50,2:8,60\n"B ""b""",50, 4:6 ,\nD,50,9:1\n',
    output: 'name,exam,ratio,target,coursework,total,error\n' +
      'A,50,2:8,60,100,60.00,\n' +
      '"B ""b""",50, 4:6 ,,,,No target: the target cell is empty.\n' +
      'D,50,9:1,,,,"Bad ratio \'9:1\': expected 2:8, 3:7 or 4:6."\n',
    summary: "3 rows computed, 2 with an error, saved to 'class 3-scores.csv'. " +
      '1 row has no target: type one in the 目标 field and open the table again.',
  },
  {
    // A file named "-" is that file, never standard input.
    name: '-', target: '6e1', ratio: '4:6',
    input: 'exam,note\n50,"say ""hi""\nthere"\n',
    output: 'exam,note,coursework,total,error\n50,"say ""hi""\nthere",75,60.00,\n',
    summary: "1 row computed, 0 with an error, saved to '--scores.csv'.",
  },
];

// Tables that cannot be used, each for a fault of its own (strings hold bytes): the error box
// gives scorecalc --table's reason.
export const unusableTables = [
  { name: 'open.csv', input: 'exam\n"50\n' },
  { name: 'empty.csv', input: '' },
  { name: 'odd.txt', input: '\xFF\xFEe\x00x\x00a\x00m\x00\n' },
  { name: 'gb.csv', input: 'exam\n5\x810\n' },
];

const utf16le = (text) => Buffer.from(text, 'utf16le');
const utf16be = (text) => utf16le(text).swap16();

// Tables in the encodings and forms they come in, as { name, bytes }, with the form's target and
// ratio and the summary of the rows: the page's download is held to what scorecalc --table writes.
export const encodedTables = [
  {
    // 学号,姓名,卷面成绩,目标 / 2023001,张三,50,60 / 2023002,李四,缺考,60 / 2023003,王五,70, in
    // GBK, as a spreadsheet saves "CSV" on a Chinese system.
    name: 'gbk.csv', target: '60', ratio: '3:7', saved: 'gbk-scores.csv',
    bytes: Buffer.from('\xD1\xA7\xBA\xC5,\xD0\xD5\xC3\xFB,\xBE\xED\xC3\xE6\xB3\xC9\xBC\xA8,\xC4\xBF\xB1\xEA\r\n' +
      '2023001,\xD5\xC5\xC8\xFD,50,60\r\n2023002,\xC0\xEE\xCB\xC4,\xC8\xB1\xBF\xBC,60\r\n2023003,\xCD\xF5\xCE\xE5,70,\r\n', 'binary'),
    summary: '3 rows computed, 1 with an error',
  },
  {
    // Tab separated UTF-16 with its byte order mark, as a spreadsheet saves "Unicode text".
    name: 'utf16.txt', target: '', ratio: '2:8', saved: 'utf16-scores.txt',
    bytes: utf16le('\uFEFF学号\t姓名\t卷面成绩\t目标\t比例\r\n2023001\t赵六\t50\t60\t\r\n' +
      '2023002\t钱七\t缺考\t60\t\r\n2023003\t孙八\t65.5\t61\t4:6\r\n'),
    summary: '3 rows computed, 1 with an error',
  },
  {
    name: 'utf16be.txt', target: '60', ratio: '4:6', saved: 'utf16be-scores.txt',
    bytes: utf16be('\uFEFFname\texam\ntest\t50\n王五\t\n'),
    summary: '2 rows computed, 1 with an error',
  },
];

// A table whose header names no exam column the program knows: the page asks which one it is.
// 学号,姓名,数学,目标 / 2023001,张三,50,60 / 2023002,李四,80, in GBK.
export const tableWithoutExamColumn = {
  // 数学 names no exam: no column qualifies, so none is offered as picked.
  name: 'final.csv', target: '61', ratio: '3:7',
  bytes: Buffer.from('\xD1\xA7\xBA\xC5,\xD0\xD5\xC3\xFB,\xCA\xFD\xD1\xA7,\xC4\xBF\xB1\xEA\r\n' +
    '2023001,\xD5\xC5\xC8\xFD,50,60\r\n2023002,\xC0\xEE\xCB\xC4,80,\r\n', 'binary'),
  columns: ['学号', '姓名', '数学', '目标'],
  exam: '数学',
  summary: '2 rows computed, 0 with an error',
};
