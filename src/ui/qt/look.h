// One look for every window and dialog of the desktop program, whatever the
// desktop's theme and language: Qt's own dialogs and menus speak Japanese,
// every widget is drawn by the Fusion style in the program's light colours,
// and text without a designed font (dialogs, tooltips, context menus) takes
// the proportional IPA font.
#pragma once

#include <QPalette>

class QApplication;

namespace kav34::qt {

// The light colours of every window: a desktop's dark theme must not darken
// the dialogs of a program whose windows are designed light. Every role of
// every group is set, so nothing of the desktop's palette shows through.
QPalette LightPalette();

// Applies the look to the application; call once, right after the
// QApplication is made and before any window is shown. Returns false when
// Qt's Japanese translations were not found (the dialogs then keep Qt's
// English texts; the program works as before).
bool UseProgramLook(QApplication& app);

}  // namespace kav34::qt
