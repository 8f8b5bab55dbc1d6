#include "forms/qt/save_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>

#include "forms/qt/file_dialog_filter.h"
#include "forms/qt/modal_owner.h"
#include "forms/qt/qt_conversions.h"

namespace forms::qt {

std::optional<UnicodeString> ExecuteSaveDialog(const SaveDialogRequest& request) {
  const QPointer<QWidget> owner = ModalOwner();
  QFileDialog dialog(owner, ToQString(request.title));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(FileDialogFilter(request.filter));
  dialog.selectFile(ToQString(request.fileName));
  const bool confirmed = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  ReturnFocus(owner);
  if (!confirmed) return std::nullopt;
  return FromQString(dialog.selectedFiles().front());
}

}  // namespace forms::qt
