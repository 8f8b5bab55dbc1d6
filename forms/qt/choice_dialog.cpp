#include "forms/qt/choice_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/qt/modal_owner.h"
#include "forms/qt/qt_conversions.h"

namespace forms::qt {

ChoiceDialog::ChoiceDialog(const ChoiceRequest& request, QWidget* owner)
    : QDialog(owner), list_(new QListWidget(this)) {
  setWindowTitle(LiteralWindowTitle(request.caption));
  setWindowModality(Qt::ApplicationModal);
  auto* prompt = new QLabel(ToQString(request.prompt), this);
  prompt->setTextFormat(Qt::PlainText);  // the items come from a user's file; the prompt is plain too
  prompt->setWordWrap(true);
  prompt->setBuddy(list_);
  list_->setAccessibleName(ToQString(request.prompt));
  for (const UnicodeString& item : request.items) list_->addItem(ToQString(item));
  const int count = list_->count();
  if (request.selected && *request.selected >= 0 && *request.selected < count) list_->setCurrentRow(*request.selected);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  okButton_ = buttons->button(QDialogButtonBox::Ok);
  // The view makes its first row current when it takes the focus, without picking it: only a
  // picked row counts.
  okButton_->setEnabled(!list_->selectedItems().isEmpty());
  connect(list_, &QListWidget::itemSelectionChanged, this,
          [this] { okButton_->setEnabled(!list_->selectedItems().isEmpty()); });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addWidget(list_);
  layout->addWidget(buttons);
  list_->setFocus(Qt::OtherFocusReason);
}

std::optional<int> ChoiceDialog::Picked() const {
  const QList<QListWidgetItem*> picked = list_->selectedItems();
  if (result() != QDialog::Accepted || picked.isEmpty()) return std::nullopt;
  return list_->row(picked.front());
}

std::optional<int> ExecuteChoiceDialog(const ChoiceRequest& request) {
  const QPointer<QWidget> owner = ModalOwner();
  ChoiceDialog box(request, owner);
  box.exec();
  ReturnFocus(owner);
  return box.Picked();
}

}  // namespace forms::qt
