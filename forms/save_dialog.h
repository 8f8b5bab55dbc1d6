#pragma once
// The system's dialog for choosing the name of a file to save. It asks before a chosen file
// that exists is replaced, and returns only a name: writing is the program's affair.

#include "forms/component.h"
#include "runtime/unicode_string.h"

// The error of a file that could not be written, in the user's language.
UnicodeString CannotSaveMessage(const UnicodeString& fileName, const UnicodeString& reason);

class TSaveDialog : public TComponent {
 public:
  explicit TSaveDialog(TComponent* owner) : TComponent(owner) {}

  // Before Execute, the name proposed (its folder is where the dialog opens); after a
  // confirmed Execute, the full name chosen.
  const UnicodeString& FileName() const { return fileName_; }
  void SetFileName(const UnicodeString& fileName) { fileName_ = fileName; }
  // "Description|*.ext" pairs separated by '|', as the platform's own component has them.
  const UnicodeString& Filter() const { return filter_; }
  void SetFilter(const UnicodeString& filter) { filter_ = filter; }
  // The dialog's caption; empty for the system's own.
  const UnicodeString& Title() const { return title_; }
  void SetTitle(const UnicodeString& title) { title_ = title; }

  // Opens the dialog, modal over the active form. True when the user confirmed a name, which
  // FileName then holds; false when cancelled, FileName unchanged.
  bool Execute();

 private:
  UnicodeString fileName_;
  UnicodeString filter_;
  UnicodeString title_;
};
