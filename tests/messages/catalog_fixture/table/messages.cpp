// Messages for the catalog check's own test: one translated, one untranslated, one missing.
#include "messages/translate.h"

void Messages() {
  Translate("translated");
  TranslateFor("zh_CN", "untranslated");
  TranslatePlural("%1 missing row", "%1 missing rows", 2);
}
