#include "forms/qt/save_file_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QStringList>

#include "forms/qt/qt_conversions.h"

namespace forms::qt {
namespace {

// "CSV (*.csv)|*.csv|All (*)|*" as Qt's name filters: "CSV (*.csv)", "All (*)". A
// description that does not show its patterns gets them added in parentheses, as Qt needs.
QStringList NameFilters(const UnicodeString& filter) {
  const QStringList parts = ToQString(filter).split(u'|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString patterns = QString(parts[i + 1]).replace(u';', u' ');
    filters << (parts[i].contains(u'(') ? parts[i] : parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
  }
  return filters;
}

}  // namespace

std::optional<UnicodeString> ExecuteSaveFileDialog(const SaveDialogRequest& request) {
  const QPointer<QWidget> owner = QApplication::activeWindow();
  QFileDialog dialog(owner, ToQString(request.title));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(NameFilters(request.filter));
  dialog.selectFile(ToQString(request.fileName));
  const bool confirmed = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  if (owner != nullptr && owner->isVisible()) owner->activateWindow();
  if (!confirmed) return std::nullopt;
  return FromQString(dialog.selectedFiles().front());
}

}  // namespace forms::qt
