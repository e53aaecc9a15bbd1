#include <gtest/gtest.h>

#include <QApplication>

#include "scale.h"
#include "support/build_paths.h"
#include "ui/qt/look.h"

int main(int argc, char** argv) {
  // The build machines have no display; the offscreen platform still does
  // focus and window activation. KAV34_TEST_ON_X runs the tests on the X
  // server of DISPLAY instead (xvfb-run, see CMakeLists.txt).
  qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsSet("KAV34_TEST_ON_X")
                                 ? QByteArray("xcb")
                                 : QByteArray(kav34::build_paths::QtTestPlatform()));
  // Qt reads the scale once, when the application starts, so each scale
  // runs as a test program of its own.
  qputenv("QT_SCALE_FACTOR", QByteArray::number(kav34::testing::kScale));
  QApplication app(argc, argv);
  // As the desktop program starts (qt::Desktop).
  kav34::qt::UseProgramLook(app);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
