// The first module's JavaScript side (inside the module): texts in and out as JavaScript strings.
Module['answer'] = function (ratioIndex, examText, targetText, separator) {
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
