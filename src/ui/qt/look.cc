#include "ui/qt/look.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

namespace kav34::qt {

namespace {

// Qt's Japanese texts (the standard buttons, the file dialog, the context
// menus of text boxes), whatever language the session runs in. qtbase_ja
// holds every text of the widgets; a Qt installed with only the combined
// catalogue has qt_ja instead.
bool LoadJapaneseTranslations(QApplication& app) {
  const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_ja"), dir) &&
      !translator->load(QStringLiteral("qt_ja"), dir)) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

}  // namespace

QPalette LightPalette() {
  struct RoleColours {
    QPalette::ColorRole role;
    QRgb normal;    // active and inactive windows
    QRgb disabled;  // disabled controls
  };
  static constexpr RoleColours kColours[] = {
      {QPalette::Window, 0xefefef, 0xefefef},
      {QPalette::WindowText, 0x000000, 0xbebebe},
      {QPalette::Base, 0xffffff, 0xefefef},
      {QPalette::AlternateBase, 0xf7f7f7, 0xf7f7f7},
      {QPalette::ToolTipBase, 0xffffdc, 0xffffdc},
      {QPalette::ToolTipText, 0x000000, 0x000000},
      {QPalette::PlaceholderText, 0x808080, 0xbebebe},
      {QPalette::Text, 0x000000, 0xbebebe},
      {QPalette::Button, 0xefefef, 0xefefef},
      {QPalette::ButtonText, 0x000000, 0xbebebe},
      {QPalette::BrightText, 0xffffff, 0xffffff},
      {QPalette::Light, 0xffffff, 0xffffff},
      {QPalette::Midlight, 0xcacaca, 0xcacaca},
      {QPalette::Dark, 0x9f9f9f, 0xbebebe},
      {QPalette::Mid, 0xb8b8b8, 0xb8b8b8},
      {QPalette::Shadow, 0x767676, 0xb1b1b1},
      {QPalette::Highlight, 0x308cc6, 0x919191},
      {QPalette::HighlightedText, 0xffffff, 0xffffff},
      {QPalette::Link, 0x0000ff, 0x0000ff},
      {QPalette::LinkVisited, 0xff00ff, 0xff00ff},
  };
  QPalette palette;
  for (const RoleColours& c : kColours) {
    palette.setColor(QPalette::Active, c.role, QColor(c.normal));
    palette.setColor(QPalette::Inactive, c.role, QColor(c.normal));
    palette.setColor(QPalette::Disabled, c.role, QColor(c.disabled));
  }
  return palette;
}

bool UseProgramLook(QApplication& app) {
  const bool translated = LoadJapaneseTranslations(app);
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  // Qt's own dialogs, not the desktop's: those are translated and drawn in
  // the program's style, colours and font.
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
    QApplication::setStyle(fusion);  // the application takes it
  }
  QApplication::setPalette(LightPalette());
  QFont font = QApplication::font();
  font.setFamilies({QStringLiteral("IPAPGothic")});
  QApplication::setFont(font);
  return translated;
}

}  // namespace kav34::qt
