#pragma once
// The reading half of a text a screen reader queries, shared by the layer's own accessible
// interfaces: pieces by boundary (text_segments.h), one attribute run over the whole text.

#include <QAccessibleWidget>

namespace forms::qt {

class AccessibleText : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  AccessibleText(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  void* interface_cast(QAccessible::InterfaceType type) override;

  QString text(QAccessible::Text type) const override { return QAccessibleWidget::text(type); }
  QString text(int startOffset, int endOffset) const override;
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                           int* endOffset) const override;
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                          int* endOffset) const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                       int* endOffset) const override;
  int characterCount() const override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

 protected:
  // What a reader may hear of the widget.
  virtual QString AccessibleTextOf() const = 0;

 private:
  // Offset -2 stands for the cursor (as in Qt's own interfaces).
  int ResolveOffset(int offset) const;
};

}  // namespace forms::qt
