#pragma once
// The Qt widget behind a control or form, for tests that drive the real widgets. Null before
// the control is on a form.

#include <QWidget>

class TControl;
class TForm;

namespace forms::qt {

QWidget* WidgetOf(const TControl& control);
QWidget* WidgetOf(const TForm& form);

}  // namespace forms::qt
