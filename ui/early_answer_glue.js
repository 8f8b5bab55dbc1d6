// The first module's JavaScript side (inside the module): texts in and out as JavaScript strings.
// separatorOf() gives the decimal separator; it is asked only for texts with a character that
// could be one (none is a digit, a sign, a space or an exponent's letter, so the scan of other
// texts reads the same with any), as the browser's first Intl call takes tens of milliseconds.
var mayHoldSeparator = /[^0-9+\- eE]/;
Module['answer'] = function (ratioIndex, examText, targetText, separatorOf) {
  function copy(text) {
    var at = _malloc(text.length * 2 + 2);
    for (var i = 0; i < text.length; ++i) HEAPU16[(at >> 1) + i] = text.charCodeAt(i);
    return at;
  }
  function read(at) {
    var text = '';
    for (var i = at >> 1; HEAPU16[i] !== 0; ++i) text += String.fromCharCode(HEAPU16[i]);
    return text;
  }
  var separator = mayHoldSeparator.test(examText) || mayHoldSeparator.test(targetText) ? separatorOf() : '';
  var exam = copy(examText);
  var target = copy(targetText);
  try {
    var at = _early_answer(ratioIndex, exam, examText.length, target, targetText.length,
                           separator.length === 1 ? separator.charCodeAt(0) : 0);
    if (!at) return null;
    var coursework = read(at);
    return { coursework: coursework, total: read(at + coursework.length * 2 + 2) };
  } finally {
    _free(exam);
    _free(target);
  }
};
