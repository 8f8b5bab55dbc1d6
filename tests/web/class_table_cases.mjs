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
      '"B ""b""",50, 4:6 ,,,,No target: the target cell is empty and no --target was given.\n' +
      'D,50,9:1,,,,"Bad ratio \'9:1\': expected 2:8, 3:7 or 4:6."\n',
    summary: "3 rows computed, 2 with an error, saved to 'class 3-scores.csv'.",
  },
  {
    // A file named "-" is that file, never standard input.
    name: '-', target: '6e1', ratio: '4:6',
    input: 'exam,note\n50,"say ""hi""\nthere"\n',
    output: 'exam,note,coursework,total,error\n50,"say ""hi""\nthere",75,60.00,\n',
    summary: "1 row computed, 0 with an error, saved to '--scores.csv'.",
  },
];

// Tables that cannot be used, with the error box's text: scorecalc's reason after the file's name.
export const unusableTables = [
  { name: 'names.csv', input: 'name\nBob\n', message: "'names.csv': the header has no 'exam' column." },
  {
    name: 'open.csv', input: 'exam\n"50\n',
    message: "'open.csv': the input is not valid CSV: line 2: quoted field is never closed.",
  },
];
