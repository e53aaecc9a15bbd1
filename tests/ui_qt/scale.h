// The scale a Qt test program runs at: 1 in ui_qt_tests, 2 in
// ui_qt_scaled_tests (QT_SCALE_FACTOR, set by main before the application
// starts).
#pragma once

#ifndef KAV34_SCALE
#define KAV34_SCALE 1
#endif

namespace kav34::testing {

inline constexpr int kScale = KAV34_SCALE;

}  // namespace kav34::testing
