#pragma once
// What every Qt peer shares: one widget, deleted with the peer, and the ControlPeer basics.

#include <QApplication>
#include <QPalette>
#include <QWidget>
#include <string>

#include "forms/backend.h"
#include "forms/qt/qt_conversions.h"

namespace forms::qt {

// Lets tests and the error box find the widget behind a control or form.
class WidgetHolder {
 public:
  virtual ~WidgetHolder() = default;
  virtual QWidget* Widget() const = 0;
};

// A control peer of interface `Interface` on a widget of type `WidgetType`.
template <class Interface, class WidgetType>
class NativeControlPeer : public Interface, public WidgetHolder {
 public:
  explicit NativeControlPeer(WidgetType* widget) : widget_(widget) {}
  ~NativeControlPeer() override { delete widget_; }
  NativeControlPeer(const NativeControlPeer&) = delete;
  NativeControlPeer& operator=(const NativeControlPeer&) = delete;

  QWidget* Widget() const override { return widget_; }

  void SetName(const std::string& name) override { widget_->setObjectName(QString::fromStdString(name)); }
  void SetBounds(const TBounds& bounds) override {
    widget_->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  }
  void SetFont(const TFont& font) override {
    widget_->setFont(ToQFont(font));
    // The theme's text colours stand for clWindowText; anything else is the program's choice.
    QPalette palette = widget_->palette();
    const QPalette themed = QApplication::palette(widget_);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      palette.setColor(role, font.Color == clWindowText ? themed.color(role) : ToQColor(font.Color));
    }
    widget_->setPalette(palette);
  }
  void SetFocus() override { widget_->setFocus(Qt::OtherFocusReason); }
  bool Focused() const override { return widget_->hasFocus(); }
  void SetAccessibleDescription(const UnicodeString& text) override {
    widget_->setAccessibleDescription(ToQString(text));
  }

 protected:
  WidgetType* widget_;
};

}  // namespace forms::qt
