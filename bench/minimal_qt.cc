// Baseline for the desktop program's start-up: a Qt program that shows one
// empty window, handles pending events once and exits. With --japanese the
// window shows one line of Japanese in the program's font instead: the
// least any window with Japanese text costs (the font found, opened and
// its glyphs drawn).
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::unique_ptr<QWidget> window;
  if (argc > 1 && std::strcmp(argv[1], "--japanese") == 0) {
    auto label = std::make_unique<QLabel>(QStringLiteral("ナンバーズ 抽選回 当選番号 0123456789"));
    label->setFont(QFont(QStringLiteral("IPAPGothic"), 10));
    window = std::move(label);
  } else {
    window = std::make_unique<QWidget>();
  }
  window->resize(373, 217);
  window->show();
  QApplication::processEvents();
  return 0;
}
