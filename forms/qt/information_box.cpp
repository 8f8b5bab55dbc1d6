#include "forms/qt/information_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "forms/qt/modal_owner.h"
#include "forms/qt/qt_conversions.h"

namespace forms::qt {

void ShowInformationBox(const UnicodeString& caption, const UnicodeString& text) {
  const QPointer<QWidget> owner = ModalOwner();
  QMessageBox box(QMessageBox::Information, ToQString(caption), ToQString(text), QMessageBox::Ok, owner);
  box.setTextFormat(Qt::PlainText);  // a file name is no markup
  box.exec();
  ReturnFocus(owner);
}

}  // namespace forms::qt
