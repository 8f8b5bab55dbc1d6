#include "forms/qt/open_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>

#include "forms/qt/file_dialog_filter.h"
#include "forms/qt/modal_owner.h"
#include "forms/qt/qt_conversions.h"

namespace forms::qt {

std::vector<UnicodeString> ExecuteOpenDialog(const OpenDialogRequest& request) {
  const QPointer<QWidget> owner = ModalOwner();
  QFileDialog dialog(owner, ToQString(request.title));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilters(FileDialogFilter(request.filter));
  const bool confirmed = dialog.exec() == QDialog::Accepted;
  ReturnFocus(owner);
  std::vector<UnicodeString> names;
  if (!confirmed) return names;
  for (const QString& name : dialog.selectedFiles()) names.push_back(FromQString(name));
  return names;
}

}  // namespace forms::qt
