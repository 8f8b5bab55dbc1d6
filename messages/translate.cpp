/*
 * Holds the user's language and the registered listeners as state shared by the whole program, and
 * looks texts up in the catalog of that language. Lookups go from language name to catalog to
 * entry, and a miss at either step falls back on the English text passed in. SetUserLanguage
 * stores the new name before it runs the listeners, so they already translate into the new
 * language.
 */
#include "messages/translate.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "messages/catalog.h"

namespace {

std::string& UserLanguageName() {
  static std::string language = "en";
  return language;
}

// Built on first use, so a listener constructed during static initialization finds the list ready.
std::vector<LanguageListener*>& Listeners() {
  static std::vector<LanguageListener*> listeners;
  return listeners;
}

const Catalog* CatalogOf(std::string_view language) {
  for (const Catalog& catalog : kCatalogs) {
    if (catalog.language == language) return &catalog;
  }
  return nullptr;
}

const CatalogEntry* Find(const Catalog* catalog, std::string_view id) {
  if (catalog == nullptr) return nullptr;
  // The binary search relies on entries sorted by id; it gives the first id not below the key,
  // hence the equality test after it.
  const auto entry = std::lower_bound(catalog->entries.begin(), catalog->entries.end(), id,
                                      [](const CatalogEntry& e, std::string_view key) { return e.id < key; });
  return entry != catalog->entries.end() && entry->id == id ? &*entry : nullptr;
}

}  // namespace

void SetUserLanguage(std::string_view language) {
  if (UserLanguageName() == language) return;
  UserLanguageName() = std::string(language);
  // A copy: a listener may go away while the others run.
  const std::vector<LanguageListener*> listeners = Listeners();
  for (LanguageListener* listener : listeners) {
    // The live list is asked before the pointer is used, since an earlier listener's call may have
    // destroyed this one.
    if (std::find(Listeners().begin(), Listeners().end(), listener) != Listeners().end()) listener->changed_();
  }
}

std::string_view UserLanguage() { return UserLanguageName(); }

std::string_view TranslateFor(std::string_view language, std::string_view id) {
  const CatalogEntry* entry = Find(CatalogOf(language), id);
  return entry == nullptr ? id : entry->text;
}

std::string_view Translate(std::string_view id) { return TranslateFor(UserLanguageName(), id); }

std::string_view TranslatePlural(std::string_view id, std::string_view pluralId, unsigned long n) {
  const Catalog* catalog = CatalogOf(UserLanguageName());
  const CatalogEntry* entry = Find(catalog, id);
  if (entry == nullptr) return n == 1 ? id : pluralId;
  std::string_view forms = entry->text;
  // Each step drops one form and its NUL: for form 2 of three, two steps leave the third in front.
  for (unsigned long form = catalog->plural(n); form > 0; --form) {
    const size_t end = forms.find('\0');
    if (end == std::string_view::npos) break;  // fewer forms than the rule counts: the last
    forms.remove_prefix(end + 1);
  }
  return forms.substr(0, forms.find('\0'));
}

std::string FillIn(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A character below '0' wraps to a huge number and fails the range test, so "5% off" keeps its
    // percent sign.
    const size_t number = i + 1 < text.size() ? static_cast<size_t>(text[i + 1] - '0') : 0;
    if (text[i] == '%' && number >= 1 && number <= 9 && number <= values.size()) {
      out += values.begin()[number - 1];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

LanguageListener::LanguageListener(std::function<void()> changed) : changed_(std::move(changed)) {
  Listeners().push_back(this);
}

LanguageListener::~LanguageListener() { std::erase(Listeners(), this); }
