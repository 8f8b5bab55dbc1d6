#pragma once
// The window layer's own accessible interfaces, where Qt 6.4's fail a screen reader, and the
// accessibility bridge kept ready for a reader that starts after the program.

namespace forms::qt {

// Before the QApplication exists: Qt 6.4 reads whether a reader runs only at start and never
// notices one starting later, so the bridge is always on, as GTK programs' are.
void KeepAccessibilityBridgeOn();

// After the QApplication exists: its factory then comes before Qt's own.
void InstallAccessibleInterfaces();

}  // namespace forms::qt
