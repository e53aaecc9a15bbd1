// The forms runtime: toolkit-neutral windows and controls. A window class
// owns its controls as members and wires their events to its handlers; a
// View (the Qt renderer, or none in tests) is told about every change.
//
// The toolkit behaviour the windows rely on is modelled here:
// - setting a text box's text to a different value raises Change;
// - selecting an option button from code raises Click only on a change;
// - setting a check box's value to a different value raises Click, from
//   code as from the user;
// - setting a scroll bar's value to a different value raises Change;
// - Enter in a text box presses the default button, Esc anywhere in a
//   window its cancel button;
// - a KeyPress handler may swallow a key by setting its code to 0;
// - a picture box is a character grid printed with CurrentX/CurrentY.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace kav34::forms {

class Form;
class Application;

// Colours as &H00BBGGRR.
using Colour = int;
inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kRed = 0x0000FF;
inline constexpr Colour kBlue = 0xFF0000;
inline constexpr Colour kButtonFace = 0xC0C0C0;

enum class MousePointer { kDefault, kHourglass, kIBeam };
enum class Align { kLeft, kRight, kCenter };

struct Font {
  std::string name;  // empty: the program's default proportional font
  double points = 9;
  bool bold = false;
  bool italic = false;
  bool fixed_pitch = false;
  bool operator==(const Font&) const = default;
};

// What changed, for the view.
enum class Prop {
  kText,  // caption or text
  kGeometry,
  kVisible,
  kEnabled,
  kForeColor,
  kBackColor,
  kFont,
  kToolTip,
  kAccessibleName,
  kPicture,
  kSelection,  // caret / selection of a text box
  kItems,      // list lines
  kListIndex,
  kValue,  // option button, check box, scroll bar or progress bar value
  kRange,  // scroll bar or progress bar limits
  kGrid,   // picture box contents
  kMousePointer,
  kLoaded,
};

enum class ControlKind {
  kLabel,
  kTextBox,
  kCommandButton,
  kOptionButton,
  kListBox,
  kPictureBox,
  kScrollBar,
  kFrame,
  kTimer,
  kLine,
  kTable,
  kChart,
  kProgressBar,
  kCheckBox,
};

class Control {
 public:
  Control(Form* form, Control* container, std::string name, ControlKind kind);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  ControlKind Kind() const { return kind_; }
  Form& Owner() const { return *form_; }
  // The frame this control sits in, or nullptr for the form itself.
  Control* Container() const { return container_; }

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Move(int left, int top, int width, int height);
  void SetLeft(int v) { Move(v, top_, width_, height_); }
  void SetTop(int v) { Move(left_, v, width_, height_); }
  void SetWidth(int v) { Move(left_, top_, v, height_); }
  void SetHeight(int v) { Move(left_, top_, width_, v); }

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool v);
  Colour ForeColor() const { return fore_; }
  void SetForeColor(Colour c);
  Colour BackColor() const { return back_; }
  void SetBackColor(Colour c);
  const Font& GetFont() const { return font_; }
  void SetFont(const Font& f);
  const std::string& ToolTip() const { return tooltip_; }
  void SetToolTip(const std::string& t);
  Align Alignment() const { return align_; }
  void SetAlignment(Align a);
  bool Border() const { return border_; }
  void SetBorder(bool b);
  MousePointer Pointer() const { return pointer_; }
  void SetPointer(MousePointer p);
  // A picture drawn on the control (a key the view knows how to paint).
  const std::string& Picture() const { return picture_; }
  void SetPicture(const std::string& key);

  // Caption of labels, buttons and frames; text of text boxes; the selected
  // line of a list.
  virtual std::string Text() const { return text_; }

  // What a screen reader calls the control: the name set for it, else the
  // caption a label, button, option, check box or frame shows. A text box, list,
  // table, chart or a button showing a picture has no caption of its own
  // to be called by: its window names it after the caption beside it or
  // what it shows.
  std::string AccessibleName() const;
  void SetAccessibleName(const std::string& name);

  // Gives this control the focus (and its form the activation).
  void SetFocus();
  bool HasFocus() const;
  // Whether the user can reach the control: it and all its containers are
  // visible and enabled.
  bool Reachable() const;

  // Events, wired by the window.
  std::function<void()> Click;
  std::function<void(int button)> MouseDown;
  std::function<void()> MouseMove;

  // What the user does with the mouse: a press (MouseDown, focus) and, for
  // a full click, the Click that follows.
  virtual void UserMouseDown(int button = 1);
  virtual void UserClick();
  void UserMouseMove();

 protected:
  void Changed(Prop p);
  std::string text_;

 private:
  Form* form_;
  Control* container_;
  std::string name_;
  ControlKind kind_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  Colour fore_ = kBlack;
  Colour back_ = kButtonFace;
  Font font_;
  std::string tooltip_;
  std::string accessible_name_;
  Align align_ = Align::kLeft;
  bool border_ = false;
  MousePointer pointer_ = MousePointer::kDefault;
  std::string picture_;
};

class Label : public Control {
 public:
  Label(Form* form, std::string name, Control* container = nullptr)
      : Control(form, container, std::move(name), ControlKind::kLabel) {}
  const std::string& Caption() const { return text_; }
  void SetCaption(const std::string& c);
  // A transparent label shows what lies under it instead of its back colour.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool t) { transparent_ = t; }
  // A message that may be longer than the label: a view that cannot show
  // it whole leaves out its middle (the start and the end say what and
  // where) and offers the whole text as the tooltip. Never in a label that
  // wraps: a message given lines of its own is meant to be read whole.
  bool ElidesMiddle() const { return elides_middle_ && !word_wrap_; }
  void SetElidesMiddle(bool e);
  // A message of several lines: the caption wraps at the label's width (a
  // Japanese text between any two characters) on as many lines as its
  // height holds; a view that cannot fit them in the designed font uses a
  // smaller one. Without it a caption wraps only where the design left room
  // for a second line.
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool w);

 private:
  bool transparent_ = false;
  bool elides_middle_ = false;
  bool word_wrap_ = false;
};

class TextBox : public Control {
 public:
  TextBox(Form* form, std::string name, Control* container = nullptr);
  const std::string& GetText() const { return text_; }
  // Code setting the text: raises Change when it differs; the caret goes
  // to the start, as in the toolkit.
  void SetText(const std::string& t);
  int MaxLength() const { return max_length_; }  // 0: no limit
  void SetMaxLength(int n) { max_length_ = n; }
  int SelStart() const { return sel_start_; }
  int SelLength() const { return sel_length_; }
  void SetSelStart(int start);
  void SetSelLength(int length);

  std::function<void(int& key)> KeyPress;
  std::function<void()> Change;

  // The user presses one key: KeyPress first (which may swallow it), then
  // the edit: 8 deletes before the caret, 13 and other control codes edit
  // nothing, any other code is typed at the caret within the maximum length
  // (a full one-character field takes it in place of the one it holds).
  // Enter in a box without KeyPress of its own presses the default button
  // of its frame or window, if there is one. Esc presses the window's
  // cancel button (Form::UserEscape) before KeyPress sees it, so that a
  // box taking only digits cannot swallow it; without a cancel button the
  // user can press, Esc is a key like the others and edits nothing.
  void UserKey(char32_t key);
  // Types each character of a UTF-8 text, one key at a time.
  void UserType(const std::string& text);
  // Selects the whole text and types over it (an empty text deletes it).
  void UserReplaceAll(const std::string& text);
  // The user moves the caret (for instance with the mouse).
  void UserSelect(int start, int length);

 private:
  void ReplaceSelection(const std::string& with);
  int max_length_ = 0;
  int sel_start_ = 0;
  int sel_length_ = 0;
};

class CommandButton : public Control {
 public:
  CommandButton(Form* form, std::string name, Control* container = nullptr)
      : Control(form, container, std::move(name), ControlKind::kCommandButton) {}
  const std::string& Caption() const { return text_; }
  void SetCaption(const std::string& c);
};

class OptionButton : public Control {
 public:
  OptionButton(Form* form, std::string name, Control* container = nullptr)
      : Control(form, container, std::move(name), ControlKind::kOptionButton) {}
  const std::string& Caption() const { return text_; }
  void SetCaption(const std::string& c);
  bool Value() const { return value_; }
  // Selecting clears the other options of the same container and raises
  // Click, but only when this option was not selected already.
  void SetValue(bool v);
  // Sets the design state without any event.
  void InitValue(bool v) { value_ = v; }
  void UserClick() override;

 private:
  bool value_ = false;
};

// A setting the user turns on or off. As in the toolkit, every change of
// the value raises Click, whether code or the user made it, so a window
// keeps what depends on the setting in one handler.
class CheckBox : public Control {
 public:
  CheckBox(Form* form, std::string name, Control* container = nullptr)
      : Control(form, container, std::move(name), ControlKind::kCheckBox) {}
  const std::string& Caption() const { return text_; }
  void SetCaption(const std::string& c);
  bool Value() const { return value_; }
  // Raises Click when the value differs.
  void SetValue(bool v);
  // Sets the design state (or a saved setting read when the window loads)
  // without any event; the view still shows it.
  void InitValue(bool v);
  // The user's click: the box takes the focus (MouseDown), its value turns
  // over and Click follows.
  void UserClick() override;
  // A key pressed while the box has the focus: Space clicks it, as the
  // mouse does; Esc is the window's (Form::UserEscape); other keys do
  // nothing to a check box.
  void UserKey(char32_t key);

 private:
  bool value_ = false;
};

class ListBox : public Control {
 public:
  ListBox(Form* form, std::string name, Control* container = nullptr)
      : Control(form, container, std::move(name), ControlKind::kListBox) {}
  void AddItem(const std::string& line);
  void RemoveItem(int index);
  void Clear();
  // Replaces every line at once (one change for the view, however many lines).
  void SetItems(std::vector<std::string> lines);
  int ListCount() const { return static_cast<int>(items_.size()); }
  const std::vector<std::string>& Items() const { return items_; }
  // Lines of prose (the help) wrap at the list's width; lines of a table
  // stay one line each (set before the lines arrive).
  bool WrapsLines() const { return wraps_lines_; }
  void SetWrapsLines(bool w) { wraps_lines_ = w; }
  const std::string& Item(int index) const { return items_.at(index); }
  int ListIndex() const { return index_; }
  // Raises Click when the selection changes, as the toolkit does.
  void SetListIndex(int index);
  std::string Text() const override;
  // Presses line `index`: it becomes the selected line, then MouseDown.
  void UserPressLine(int index, int button = 1);

 private:
  bool wraps_lines_ = false;
  std::vector<std::string> items_;
  int index_ = -1;
};

// One printed character of a picture box.
struct Cell {
  char32_t ch = U' ';
  Colour fore = kBlack;
  bool bold = false;
};

class PictureBox : public Control {
 public:
  PictureBox(Form* form, std::string name, Control* container = nullptr)
      : Control(form, container, std::move(name), ControlKind::kPictureBox) {}
  // Clears the grid and puts the print position at the top left.
  void Cls();
  int CurrentX() const { return current_x_; }
  int CurrentY() const { return current_y_; }
  void SetCurrentX(int x) { current_x_ = x; }
  void SetCurrentY(int y) { current_y_ = y; }
  // Prints at the print position in the fore colour and font, then moves
  // to the start of the next row.
  void Print(const std::string& text);
  const std::vector<std::vector<Cell>>& Grid() const { return grid_; }
  // The grid as text rows, trailing blanks removed.
  std::vector<std::string> Rows() const;

 private:
  std::vector<std::vector<Cell>> grid_;
  int current_x_ = 0, current_y_ = 0;
};

class ScrollBar : public Control {
 public:
  ScrollBar(Form* form, std::string name, bool vertical, Control* container = nullptr)
      : Control(form, container, std::move(name), ControlKind::kScrollBar), vertical_(vertical) {}
  bool Vertical() const { return vertical_; }
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Value() const { return value_; }
  // A minimum above the maximum reverses the direction; the value stays
  // between the two either way.
  void SetMin(int v);
  void SetMax(int v);
  // Raises Change when the value differs.
  void SetValue(int v);
  int SmallChange() const { return small_change_; }
  int LargeChange() const { return large_change_; }
  void SetSmallChange(int v) { small_change_ = v; }
  void SetLargeChange(int v) { large_change_ = v; }
  std::function<void()> Change;
  void UserScroll(int v) { SetValue(v); }

 private:
  int Clamp(int v) const;
  bool vertical_;
  int min_ = 0, max_ = 32767, value_ = 0;
  int small_change_ = 1, large_change_ = 1;
};

// How far a long piece of work (a download) has come: Value between Min
// and Max. A range with nothing in it (Max not above Min, as Max 0 while
// the total is not known yet) shows a busy bar instead. The user cannot
// move it, and Tab passes it by.
class ProgressBar : public Control {
 public:
  ProgressBar(Form* form, std::string name, Control* container = nullptr)
      : Control(form, container, std::move(name), ControlKind::kProgressBar) {}
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Value() const { return value_; }
  // Whether the range says how much there is to do.
  bool TotalKnown() const { return max_ > min_; }
  // The value stays in the range (Min when the range is empty).
  void SetMin(int v);
  void SetMax(int v);
  void SetRange(int min, int max);
  void SetValue(int v);

 private:
  int Clamp(int v) const { return std::max(min_, std::min(v, max_)); }
  int min_ = 0, max_ = 100, value_ = 0;
};

class Frame : public Control {
 public:
  Frame(Form* form, std::string name, Control* container = nullptr)
      : Control(form, container, std::move(name), ControlKind::kFrame) {}
  const std::string& Caption() const { return text_; }
  void SetCaption(const std::string& c);
  // What Enter in a text box of this frame does (see TextBox::UserKey).
  CommandButton* DefaultButton() const { return default_button_; }
  void SetDefaultButton(CommandButton* button) { default_button_ = button; }

 private:
  CommandButton* default_button_ = nullptr;
};

class Timer : public Control {
 public:
  Timer(Form* form, std::string name);
  ~Timer() override;
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  // A timer ticks while it is enabled and its interval is above 0.
  void SetEnabled(bool on) override;
  std::function<void()> Tick;
  // Scheduler bookkeeping: virtual time of the next tick.
  long long next_due = 0;

 private:
  void Reschedule();
  int interval_ = 0;
};

// A drawn line (x1, y1) - (x2, y2), solid or dashed.
class LineShape : public Control {
 public:
  LineShape(Form* form, std::string name, int x1, int y1, int x2, int y2, bool dashed);
  int X1() const { return x1_; }
  int Y1() const { return y1_; }
  int X2() const { return x2_; }
  int Y2() const { return y2_; }
  bool Dashed() const { return dashed_; }

 private:
  int x1_, y1_, x2_, y2_;
  bool dashed_;
};

// A table of text cells under a row of column titles. A click on a title
// sorts the rows by that column (again: the other way round); a numeric
// column sorts by the number its cells show ("1,234", "-5,600", "12.5 %"),
// cells without one ("なし") before every number. Equal cells keep their
// order, so sorting by one column and then another sorts by both.
struct TableColumn {
  std::string title;
  bool numeric = false;
  Align align = Align::kLeft;
  int width = 0;  // twips; 0: the view shares out what is left
};

class Table : public Control {
 public:
  Table(Form* form, std::string name, Control* container = nullptr)
      : Control(form, container, std::move(name), ControlKind::kTable) {}
  void SetColumns(std::vector<TableColumn> columns);
  const std::vector<TableColumn>& Columns() const { return columns_; }
  // Replaces every row at once, sorted as the table is sorted; the
  // selection is cleared.
  void SetRows(std::vector<std::vector<std::string>> rows);
  const std::vector<std::vector<std::string>>& Rows() const { return rows_; }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  const std::string& Cell(int row, int column) const { return rows_.at(row).at(column); }
  // The column the rows are sorted by (-1: as they were given).
  int SortColumn() const { return sort_column_; }
  bool SortAscending() const { return sort_ascending_; }
  void SortBy(int column, bool ascending);
  // The selected row (-1: none); a change raises Click.
  int SelectedRow() const { return selected_; }
  void SetSelectedRow(int row);

  // The user clicks a column title: ascending first (descending when the
  // rows already stand in ascending order by it, so that the click always
  // shows something), the other way on a second click of the same title.
  void UserClickTitle(int column);
  // The user presses a row: it becomes the selected row.
  void UserPressRow(int row);

 private:
  void Sort();
  // Whether the rows stand in ascending order by column c.
  bool Ascending(size_t c) const;
  std::vector<TableColumn> columns_;
  std::vector<std::vector<std::string>> rows_;
  int sort_column_ = -1;
  bool sort_ascending_ = true;
  int selected_ = -1;
};

// What a chart shows: lines over an x axis of values, optionally a band
// (a low and a high line with the area between them filled), or bars over
// named categories with lines drawn across them (x: the category index).
struct ChartLine {
  std::string name;
  Colour colour = kBlack;
  bool dashed = false;
  std::vector<double> xs, ys;
  bool hidden = false;  // left out of the plot; its legend entry stays, to show it again
};

struct ChartBand {
  std::string name;
  Colour colour = kBlack;
  std::vector<double> xs, lows, highs;
};

struct ChartBarSet {
  std::string name;
  Colour colour = kBlack;
  std::vector<double> values;  // one per category
};

struct ChartData {
  std::string title;
  std::string x_title;
  std::string y_title;
  std::vector<ChartLine> lines;
  std::vector<ChartBand> bands;         // drawn under the lines
  std::vector<std::string> categories;  // bars only
  std::vector<ChartBarSet> bar_sets;
  bool legend_at_right = false;  // else below the plot
  bool Empty() const { return lines.empty() && bands.empty() && bar_sets.empty(); }
};

class Chart : public Control {
 public:
  Chart(Form* form, std::string name, Control* container = nullptr)
      : Control(form, container, std::move(name), ControlKind::kChart) {}
  const ChartData& Data() const { return data_; }
  // Replaces what the chart shows (one change for the view).
  void SetData(ChartData data);
  void Clear() { SetData({}); }
  // A click on line k's legend entry: the line is hidden, or shown again.
  void UserToggleLine(size_t k);

 private:
  ChartData data_;
};

}  // namespace kav34::forms
