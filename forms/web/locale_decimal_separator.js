// The decimal separator of the browser's language, '' when it has none of one character.
// A browser started under the C locale names the language "C", which Intl refuses: then the
// next of the user's languages that Intl knows decides. Shared by the program and the page's
// first module (ui/early_answer.cpp).
function formsLocaleDecimalSeparator() {
  var languages = [navigator.language].concat(navigator.languages || []);
  for (var i = 0; i < languages.length; ++i) {
    var parts;
    try {
      parts = new Intl.NumberFormat(languages[i]).formatToParts(1.5);
    } catch (e) {
      continue;
    }
    for (var j = 0; j < parts.length; ++j) {
      if (parts[j].type === 'decimal') return parts[j].value;
    }
    return '';
  }
  return '';
}
