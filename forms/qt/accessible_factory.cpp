#include "forms/qt/accessible_factory.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>
#include <cstdlib>

#include "forms/qt/announcement.h"
#include "forms/qt/combo_box_accessible.h"
#include "forms/qt/error_box.h"
#include "forms/qt/line_edit_accessible.h"

namespace forms::qt {
namespace {

// The error box names and describes itself (error_box.cpp); here it becomes an alert and its
// text a label, which readers speak when a box opens (never its text fields).
QAccessibleInterface* CreateAccessible(const QString& /*className*/, QObject* object) {
  if (auto* box = dynamic_cast<ErrorBox*>(object)) return new QAccessibleWidget(box, QAccessible::AlertMessage);
  if (auto* announcement = dynamic_cast<Announcement*>(object)) {
    return new QAccessibleWidget(announcement, QAccessible::Notification);
  }
  if (auto* textView = qobject_cast<QTextEdit*>(object)) {
    auto* box = dynamic_cast<ErrorBox*>(textView->parent());
    const bool message = box != nullptr && box->TextView() == textView;
    return message ? new QAccessibleWidget(textView, QAccessible::StaticText) : nullptr;
  }
  // A form is a plain top-level QWidget, which Qt reports as a filler, not as a window.
  if (object->metaObject() == &QWidget::staticMetaObject && static_cast<QWidget*>(object)->isWindow()) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  }
  if (auto* edit = qobject_cast<QLineEdit*>(object)) return new LineEditAccessible(edit);
  if (auto* comboBox = qobject_cast<QComboBox*>(object)) return new ComboBoxAccessible(comboBox);
  return nullptr;
}

}  // namespace

void KeepAccessibilityBridgeOn() {
  // Set by the user (to any value) it stays as it is; Qt only asks whether it is set.
  setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 0);
}

void InstallAccessibleInterfaces() { QAccessible::installFactory(CreateAccessible); }

}  // namespace forms::qt
