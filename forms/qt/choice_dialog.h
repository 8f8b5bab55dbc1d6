#pragma once
// The choice dialog on Qt: the prompt over a list of the items, the first one picked, OK and
// Cancel. The prompt names the list for screen readers; Enter or a double click is OK, Esc is
// Cancel.

#include <QDialog>
#include <optional>

#include "forms/backend.h"

class QListWidget;
class QPushButton;

namespace forms::qt {

class ChoiceDialog final : public QDialog {
 public:
  ChoiceDialog(const ChoiceRequest& request, QWidget* owner);

  QListWidget* List() const { return list_; }
  QPushButton* OkButton() const { return okButton_; }
  // The row picked once accepted; nothing when cancelled or when the list is empty.
  std::optional<int> Picked() const;

 private:
  QListWidget* list_;
  QPushButton* okButton_;
};

// Opens the box modal over `owner` and returns what was picked.
std::optional<int> ExecuteChoiceDialog(const ChoiceRequest& request);

}  // namespace forms::qt
