#pragma once
// The system's dialog for choosing files to open. Files are handed over, not read: reading them
// is the program's affair.

#include <functional>
#include <vector>

#include "forms/component.h"
#include "forms/dropped_file.h"
#include "runtime/unicode_string.h"

class TOpenDialog : public TComponent {
 public:
  explicit TOpenDialog(TComponent* owner) : TComponent(owner) {}

  // "Description|*.ext;*.ext2" pairs separated by '|', as for TSaveDialog.
  const UnicodeString& Filter() const { return filter_; }
  void SetFilter(const UnicodeString& filter) { filter_ = filter; }
  const UnicodeString& Title() const { return title_; }
  void SetTitle(const UnicodeString& title) { title_ = title; }

  // Opens the dialog over the active form. `chosen` gets the files picked, as
  // forms::ApplicationPeer::ExecuteOpenDialog says: before this returns on the desktop, later in
  // the page; never when the user cancels.
  void Execute(std::function<void(forms::DroppedFiles files)> chosen);

 private:
  UnicodeString filter_;
  UnicodeString title_;
};
