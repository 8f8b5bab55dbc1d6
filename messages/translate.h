#pragma once
// The program's own words in the user's language, from the catalogs compiled in from
// resources/po/. A text in the code is its message id: the English wording, with %1 to %9 where
// values go. Texts that are not the program's (the original form's captions and messages, a
// table's cells) never go through here.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// The user's language, as a front has chosen it at start (ChooseLanguage); "en" until then.
void SetUserLanguage(std::string_view language);
std::string_view UserLanguage();

// `id` in the user's language; `id` itself where the catalog has no translation. `id` must
// outlive the text returned: a literal.
std::string_view Translate(std::string_view id);
// The same in `language`, for a text whose language is not the user's (a table's own).
std::string_view TranslateFor(std::string_view language, std::string_view id);
// The form of `id` (one) or `pluralId` (more) that goes with `n` in the user's language.
std::string_view TranslatePlural(std::string_view id, std::string_view pluralId, unsigned long n);

// `text` with %1 to %9 replaced by `values`; the values are not read for placeholders, so a
// value from outside never changes the text around it. A % not followed by a digit of a value
// stays as it is.
std::string FillIn(std::string_view text, std::initializer_list<std::string_view> values);

// Runs `changed` after every change of the user's language for as long as it lives, so that
// words already shown (a page's, whose language can change) follow.
class LanguageListener {
 public:
  explicit LanguageListener(std::function<void()> changed);
  ~LanguageListener();
  LanguageListener(const LanguageListener&) = delete;
  LanguageListener& operator=(const LanguageListener&) = delete;

 private:
  friend void SetUserLanguage(std::string_view language);
  std::function<void()> changed_;
};
