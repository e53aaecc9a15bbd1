// Every text of every window of both games, as the Qt view shows it, lies
// inside its widget by the font's own metrics: captions, labels, option,
// check box and frame titles, picture-box grids, list lines and text
// boxes. The test runs in both Qt test programs, at scale 1 and at 2.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <string>
#include <vector>

#include "every_window.h"
#include "real_program.h"
#include "scale.h"
#include "ui/qt/table_widget.h"
#include "ui/qt/widgets.h"

namespace kav34 {
namespace {

using forms::Control;
using forms::ControlKind;

// Why the control's text does not fit its widget, or "".
std::string Misfit(const Control& c, QWidget* w) {
  // Most texts are measured in the widget's own font; frame titles and table headers use their own
  // fonts below.
  const QFontMetrics metrics(w->font());
  // True when the text's advance exceeds the room's width or one line's height exceeds its height;
  // for example, a 90-pixel caption in an 88×20 room fails.
  auto wider = [&](const QString& text, const QRect& room) {
    return metrics.horizontalAdvance(text) > room.width() || metrics.height() > room.height();
  };
  const QString text = QString::fromStdString(c.Text());
  switch (c.Kind()) {
    case ControlKind::kLabel: {
      auto* label = static_cast<QLabel*>(w);
      // A label that shows a picture, or has no text, has nothing to measure.
      if (!c.Picture().empty() || label->text().isEmpty()) return "";
      const QRect room = label->contentsRect();
      if (label->wordWrap()) {
        // The text is wrapped at the room's width inside a rectangle 100000 high, so the bounding
        // rectangle is never cut; only its height is then compared with the room.
        const QRect need = metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap,
                                                label->text());
        return need.height() > room.height() ? "wrapped lines taller than the label" : "";
      }
      return wider(label->text(), room) ? "caption larger than the label" : "";
    }
    case ControlKind::kCommandButton:
    case ControlKind::kOptionButton:
    case ControlKind::kCheckBox: {
      if (!c.Picture().empty() || text.isEmpty()) return "";
      QStyleOptionButton option;
      option.initFrom(w);
      // The style's contents rectangle leaves out the button's bevel or the option's and check
      // box's indicator, so the caption is measured against the space that is actually left.
      const QStyle::SubElement contents =
          c.Kind() == ControlKind::kCommandButton  ? QStyle::SE_PushButtonContents
          : c.Kind() == ControlKind::kOptionButton ? QStyle::SE_RadioButtonContents
                                                   : QStyle::SE_CheckBoxContents;
      const QRect room = w->style()->subElementRect(contents, &option, w);
      return wider(text, room) ? "caption larger than the button" : "";
    }
    case ControlKind::kTextBox:
      // The line edit's frame and margins take two pixels above and below.
      return metrics.height() > w->height() - 4 ? "text taller than the box" : "";
    case ControlKind::kFrame: {
      // A hidden title never misfits; a shown one must lie inside the frame's rectangle, and its
      // text must fit the title label's own width.
      QLabel* title = static_cast<qt::FrameWidget*>(w)->TitleLabel();
      if (title->isHidden()) return "";
      if (!w->rect().contains(title->geometry())) return "title outside the frame";
      return QFontMetrics(title->font()).horizontalAdvance(title->text()) > title->width()
                 ? "title wider than its place"
                 : "";
    }
    case ControlKind::kPictureBox: {
      // Each row's width is the sum of its cells' advances in the grid's paint font, one code
      // point per cell; the widest row is compared with the contents width.
      const auto& grid = static_cast<const forms::PictureBox&>(c).Grid();
      const QRect room = static_cast<QFrame*>(w)->contentsRect();
      const QFontMetrics cells(static_cast<qt::GridWidget*>(w)->PaintFont());
      int width = 0;
      for (const auto& row : grid) {
        int x = 0;
        for (const forms::Cell& cell : row)
          x += cells.horizontalAdvance(QString::fromUcs4(&cell.ch, 1));
        width = std::max(width, x);
      }
      // Height is qt::PrintedRows of the grid times one line of the cell font.
      if (qt::PrintedRows(grid) * cells.height() > room.height()) return "grid taller than the box";
      return width > room.width() ? "grid wider than the picture box" : "";
    }
    case ControlKind::kListBox: {
      auto* list = static_cast<qt::ListWidget*>(w);
      // A list whose lines wrap only needs word wrap turned on; any other list has each line
      // measured against the viewport's width, and the first one too wide is reported with a
      // number counted from 1.
      if (static_cast<const forms::ListBox&>(c).WrapsLines()) {
        return list->wordWrap() ? "" : "prose lines that do not wrap";
      }
      const int room = list->viewport()->width();
      for (int i = 0; i < list->Count(); ++i) {
        if (metrics.horizontalAdvance(list->Line(i)) > room) {
          return "line " + std::to_string(i + 1) + " wider than the list";
        }
      }
      return "";
    }
    case ControlKind::kTable: {
      auto* table = static_cast<qt::TableWidget*>(w);
      const QHeaderView* titles = table->horizontalHeader();
      const QFontMetrics title_metrics(titles->font());
      const auto& model = static_cast<const forms::Table&>(c);
      for (int col = 0; col < static_cast<int>(model.Columns().size()); ++col) {
        const QString title =
            QString::fromStdString(model.Columns()[static_cast<size_t>(col)].title);
        // Room for the sort mark too: any title may be clicked.
        if (title_metrics.horizontalAdvance(title) + 20 > titles->sectionSize(col)) {
          return "column title " + std::to_string(col + 1) + " wider than its column";
        }
        // Only the first 200 rows are checked, and each cell needs 8 pixels beyond its text; for
        // example, a 60-pixel column fits cell text of at most 52 pixels.
        for (int row = 0; row < std::min(table->RowCount(), 200); ++row) {
          if (metrics.horizontalAdvance(table->CellText(row, col)) + 8 > titles->sectionSize(col)) {
            return "cell " + std::to_string(row + 1) + "," + std::to_string(col + 1) +
                   " wider than its column";
          }
        }
      }
      return "";
    }
    default:
      return "";
  }
}

class TextFitTest : public ::testing::Test, public testing::RealProgram {
 protected:
  // Every text of every window on the screen now that does not fit.
  std::vector<std::string> Misfits() {
    std::vector<std::string> found;
    for (forms::Form* form : program->app.Forms()) {
      if (!form->Visible()) continue;
      for (Control* c : form->Controls()) {
        QWidget* w = view->WidgetOf(*c);
        // Skips controls that have no widget or would stay hidden even with their window shown.
        if (w == nullptr || !w->isVisibleTo(view->WindowOf(*form))) continue;
        if (const std::string why = Misfit(*c, w); !why.empty()) {
          // Each entry names the form, the control and its text, followed by the reason.
          found.push_back(form->Name() + "." + c->Name() + " \"" + c->Text() + "\": " + why);
        }
      }
    }
    return found;
  }
};

TEST_F(TextFitTest, EveryTextOfEveryWindowFitsItsPlace) {
  std::vector<std::string> misfits;
  // Each window as it was checked, at this scale: build/screenshots/fit_x2_Form13.png.
  const std::string scale = std::to_string(testing::kScale);
  // Gathers misfits without duplicates, so one seen on several visits is reported once; a form
  // shown on several visits keeps the screenshot of its last visit, since each save overwrites the
  // file.
  auto collect = [&] {
    for (const std::string& m : Misfits()) {
      if (std::find(misfits.begin(), misfits.end(), m) == misfits.end()) misfits.push_back(m);
    }
    for (forms::Form* form : program->app.Forms()) {
      if (form->Visible()) Screenshot(*form, "fit_x" + scale + "_" + form->Name());
    }
  };
  testing::VisitEveryWindow(*this, collect);
  std::string all;
  for (const std::string& m : misfits) all += "  " + m + "\n";
  // A failure lists every misfit, one per line, after their count.
  EXPECT_TRUE(misfits.empty()) << misfits.size() << " texts do not fit:\n" << all;
}

}  // namespace
}  // namespace kav34
