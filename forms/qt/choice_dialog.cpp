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
  list_->setCurrentRow(0);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  okButton_ = buttons->button(QDialogButtonBox::Ok);
  okButton_->setEnabled(list_->count() > 0);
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
  if (result() != QDialog::Accepted || list_->currentRow() < 0) return std::nullopt;
  return list_->currentRow();
}

std::optional<int> ExecuteChoiceDialog(const ChoiceRequest& request) {
  const QPointer<QWidget> owner = ModalOwner();
  ChoiceDialog box(request, owner);
  box.exec();
  ReturnFocus(owner);
  return box.Picked();
}

}  // namespace forms::qt
