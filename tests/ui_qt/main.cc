#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  // The build machines have no display; the offscreen platform still does
  // focus and window activation.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
