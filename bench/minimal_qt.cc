// Baseline for the desktop program's start-up: a Qt program that shows one
// empty window, handles pending events once and exits.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(373, 217);
  window.show();
  QApplication::processEvents();
  return 0;
}
