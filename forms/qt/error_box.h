#pragma once
// The error box on Qt: the error icon, the whole text wrapped (inside a word where a word is
// wider than the box), one OK button. The box never grows past the screen's available area;
// a longer text scrolls inside it. Ctrl+C copies the box as the Windows message box does.

#include <QDialog>

#include "runtime/unicode_string.h"

class QAbstractButton;
class QLabel;
class QTextEdit;

namespace forms::qt {

class ErrorBox final : public QDialog {
 public:
  ErrorBox(const UnicodeString& caption, const UnicodeString& text, QWidget* owner);

  const UnicodeString& Caption() const { return caption_; }
  const UnicodeString& Text() const { return text_; }
  QLabel* Icon() const { return icon_; }
  QTextEdit* TextView() const { return textView_; }
  QAbstractButton* OkButton() const { return okButton_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FitToScreen();

  UnicodeString caption_;
  UnicodeString text_;
  QLabel* icon_;
  QTextEdit* textView_;
  QAbstractButton* okButton_;
};

}  // namespace forms::qt
