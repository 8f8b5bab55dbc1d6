// The first module's JavaScript side: texts in and out as JavaScript strings.
Module['answer'] = function (ratioIndex, examText, targetText) {
  function copy(text) {
    var bytes = text.length * 2 + 2;
    var at = _malloc(bytes);
    stringToUTF16(text, at, bytes);
    return at;
  }
  var exam = copy(examText);
  var target = copy(targetText);
  try {
    var separator = formsDecimalSeparator();
    var at = _early_answer(ratioIndex, exam, examText.length, target, targetText.length,
                           separator.length === 1 ? separator.charCodeAt(0) : 0);
    if (!at) return null;
    var coursework = UTF16ToString(at);
    return { coursework: coursework, total: UTF16ToString(at + coursework.length * 2 + 2) };
  } finally {
    _free(exam);
    _free(target);
  }
};
// Asked at once, while the page waits for the module: the first Intl.NumberFormat starts ICU.
Module['decimalSeparator'] = formsDecimalSeparator;
