/*
 * Implements the toolkit-neutral controls. Each setter stores a value only when it differs from
 * the current one, then reports the property through Changed to the owning form for its view.
 * Setters that raise a toolkit event (text box text, option and check box value, scroll bar value,
 * list index, table selection) call the wired handler after that report, so a handler reads the
 * new value. User* methods stand for what a user does: they check Reachable first, then run focus,
 * MouseDown and Click in that order. Numeric table columns sort by the number CellNumber reads
 * from each cell, and timers add and remove themselves in the application's timer list.
 */
#include "ui/forms/controls.h"

#include <algorithm>
#include <optional>

#include "core/text.h"
#include "ui/forms/runtime.h"

namespace kav34::forms {

Control::Control(Form* form, Control* container, std::string name, ControlKind kind)
    : form_(form), container_(container), name_(std::move(name)), kind_(kind) {
  // form_ is used here and again in the destructor, so the form must stay valid for the whole life
  // of the control; the form's list then holds only live controls.
  form_->AddControl(this);
}

Control::~Control() { form_->RemoveControl(this); }

void Control::Changed(Prop p) { form_->Changed(this, p); }

void Control::Move(int left, int top, int width, int height) {
  // An unchanged rectangle reports nothing, so SetLeft, SetTop, SetWidth and SetHeight, which all
  // go through Move, cost the view nothing when they repeat a value.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Changed(Prop::kGeometry);
}

// Each generated setter compares, stores, then reports the given Prop; alignment is reported as
// kText and the border as kGeometry.
#define KAV34_SETTER(Name, field, prop)   \
  void Control::Name(decltype(field) v) { \
    if (field == v) return;               \
    field = v;                            \
    Changed(prop);                        \
  }
KAV34_SETTER(SetVisible, visible_, Prop::kVisible)
KAV34_SETTER(SetEnabled, enabled_, Prop::kEnabled)
KAV34_SETTER(SetForeColor, fore_, Prop::kForeColor)
KAV34_SETTER(SetBackColor, back_, Prop::kBackColor)
KAV34_SETTER(SetAlignment, align_, Prop::kText)
KAV34_SETTER(SetBorder, border_, Prop::kGeometry)
KAV34_SETTER(SetPointer, pointer_, Prop::kMousePointer)
#undef KAV34_SETTER

void Control::SetFont(const Font& f) {
  if (font_ == f) return;
  font_ = f;
  Changed(Prop::kFont);
}

void Control::SetToolTip(const std::string& t) {
  if (tooltip_ == t) return;
  tooltip_ = t;
  Changed(Prop::kToolTip);
}

std::string Control::AccessibleName() const {
  if (!accessible_name_.empty()) return accessible_name_;
  switch (kind_) {
    case ControlKind::kLabel:
    case ControlKind::kCommandButton:
    case ControlKind::kOptionButton:
    case ControlKind::kCheckBox:
    case ControlKind::kFrame:
      // A control showing a picture is given no name from its caption, even when it has text.
      return picture_.empty() ? text_ : std::string();
    default:
      return {};
  }
}

void Control::SetAccessibleName(const std::string& name) {
  if (accessible_name_ == name) return;
  accessible_name_ = name;
  Changed(Prop::kAccessibleName);
}

void Control::SetPicture(const std::string& key) {
  if (picture_ == key) return;
  picture_ = key;
  Changed(Prop::kPicture);
}

void Control::SetFocus() { form_->App().FocusOn(this); }

bool Control::HasFocus() const { return form_->App().Focused() == this; }

bool Control::Reachable() const {
  // Walks outwards through the frames; any hidden or disabled container makes the control
  // unreachable, and so does a hidden form.
  for (const Control* c = this; c != nullptr; c = c->container_) {
    if (!c->visible_ || !c->enabled_) return false;
  }
  return form_->Visible();
}

void Control::UserMouseDown(int button) {
  if (!Reachable()) return;
  // Labels, frames, picture boxes and progress bars never take the focus from a press; every other
  // kind does.
  if (kind_ != ControlKind::kLabel && kind_ != ControlKind::kFrame &&
      kind_ != ControlKind::kPictureBox && kind_ != ControlKind::kProgressBar) {
    SetFocus();
  }
  if (MouseDown) MouseDown(button);
}

void Control::UserClick() {
  if (!Reachable()) return;
  UserMouseDown(1);
  // The MouseDown handler may hide or disable the control, so reachability is checked again before
  // Click.
  if (Reachable() && Click) Click();
}

void Control::UserMouseMove() {
  if (Reachable() && MouseMove) MouseMove();
}

void Label::SetCaption(const std::string& c) {
  if (text_ == c) return;
  text_ = c;
  Changed(Prop::kText);
}

// Either way the caption is laid out anew.
void Label::SetElidesMiddle(bool e) {
  if (elides_middle_ == e) return;
  elides_middle_ = e;
  Changed(Prop::kText);
}

void Label::SetWordWrap(bool w) {
  if (word_wrap_ == w) return;
  word_wrap_ = w;
  Changed(Prop::kText);
}

TextBox::TextBox(Form* form, std::string name, Control* container)
    : Control(form, container, std::move(name), ControlKind::kTextBox) {
  SetBackColor(kWhite);
}

void TextBox::SetText(const std::string& t) {
  if (text_ == t) return;
  text_ = t;
  // The caret goes to the start on any new text, before Change runs.
  sel_start_ = 0;
  sel_length_ = 0;
  Changed(Prop::kText);
  if (Change) Change();
}

void TextBox::SetSelStart(int start) {
  // The caret is held within the text: on "123", SetSelStart(7) puts it at 3; an unchanged caret
  // with no selection reports nothing.
  start = std::clamp(start, 0, Len(text_));
  if (start == sel_start_ && sel_length_ == 0) return;
  sel_start_ = start;
  sel_length_ = 0;
  Changed(Prop::kSelection);
}

void TextBox::SetSelLength(int length) {
  // The length is limited to what follows the caret: on "12345" with the caret at 3,
  // SetSelLength(9) gives 2.
  length = std::clamp(length, 0, Len(text_) - sel_start_);
  if (length == sel_length_) return;
  sel_length_ = length;
  Changed(Prop::kSelection);
}

void TextBox::UserSelect(int start, int length) {
  SetSelStart(start);
  SetSelLength(length);
}

void TextBox::ReplaceSelection(const std::string& with) {
  // Keeps the text before and after the selection with `with` between them: "12345" with 1 and 2
  // selected and "x" typed gives "1x45", caret 2.
  std::string updated =
      kav34::Left(text_, sel_start_) + with + Mid(text_, sel_start_ + sel_length_ + 1);
  const int caret = sel_start_ + Len(with);
  if (updated == text_) {
    // Typing "1" over a selected "1" changes no text, but the selection is
    // gone and the caret stands after the typed character all the same.
    SetSelStart(caret);
    return;
  }
  text_ = updated;
  sel_start_ = caret;
  sel_length_ = 0;
  Changed(Prop::kText);
  if (Change) Change();
}

namespace {

// The default button of the nearest frame around `box` that has one, else
// of its window.
CommandButton* DefaultButtonOf(const TextBox& box) {
  for (const Control* c = box.Container(); c != nullptr; c = c->Container()) {
    if (const auto* frame = dynamic_cast<const Frame*>(c); frame && frame->DefaultButton()) {
      return frame->DefaultButton();
    }
  }
  return box.Owner().DefaultButton();
}

}  // namespace

void TextBox::UserKey(char32_t key) {
  if (!Reachable()) return;
  // UserEscape runs before KeyPress so a filtering handler cannot swallow Esc; when it returns
  // false, code 27 goes on and, being below 32, edits nothing.
  if (key == 27 && Owner().UserEscape()) return;
  int code = static_cast<int>(key);
  // The handler may set the code to 0 to swallow the key, or change it to another key that is then
  // edited in its place.
  if (KeyPress) KeyPress(code);
  if (code == 0) return;
  if (code == 8) {
    // Backspace with no selection first selects the character before the caret; with the caret at
    // 0 nothing is deleted.
    if (sel_length_ == 0 && sel_start_ > 0) {
      --sel_start_;
      sel_length_ = 1;
    }
    if (sel_length_ > 0) ReplaceSelection("");
    return;
  }
  // A box with a KeyPress handler gets Enter only through that handler; code 13 then reaches the
  // control-code return below.
  if (code == 13 && !KeyPress) {
    if (CommandButton* button = DefaultButtonOf(*this); button != nullptr && button->Reachable()) {
      button->UserClick();
    }
    return;
  }
  if (code < 32) return;  // Enter and other control keys edit nothing
  // With MaxLength 1 and "5" in the box, typing "7" selects the "5" so the new key replaces it and
  // the text becomes "7".
  if (max_length_ == 1 && Len(text_) == 1 && sel_length_ == 0) {
    // Typing over a full one-character field replaces what it holds.
    sel_start_ = 0;
    sel_length_ = 1;
  }
  // The length after typing counts the selection as removed: with MaxLength 4, "1234" and no
  // selection a key is refused (5 > 4); with two characters selected it gives 3 and is typed.
  if (max_length_ > 0 && Len(text_) - sel_length_ + 1 > max_length_) return;
  ReplaceSelection(Utf8(static_cast<char32_t>(code)));
}

void TextBox::UserType(const std::string& text) {
  // Each code point goes through UserKey, so KeyPress, Esc, Enter and the maximum length apply per
  // character.
  for (char32_t ch : CodePoints(text)) UserKey(ch);
}

void TextBox::UserReplaceAll(const std::string& text) {
  if (!Reachable()) return;
  sel_start_ = 0;
  sel_length_ = Len(text_);
  // An empty replacement deletes the selection directly, without any KeyPress call.
  if (text.empty()) {
    ReplaceSelection("");
  } else {
    UserType(text);
  }
}

void CommandButton::SetCaption(const std::string& c) {
  if (text_ == c) return;
  text_ = c;
  Changed(Prop::kText);
}

void OptionButton::SetCaption(const std::string& c) {
  if (text_ == c) return;
  text_ = c;
  Changed(Prop::kText);
}

void OptionButton::SetValue(bool v) {
  if (value_ == v) return;
  value_ = v;
  Changed(Prop::kValue);
  // Clearing a value raises no Click; nor do the siblings cleared below, since they are cleared
  // through this same early return.
  if (!v) return;
  for (Control* c : Owner().Controls()) {
    if (c != this && c->Kind() == ControlKind::kOptionButton && c->Container() == Container()) {
      static_cast<OptionButton*>(c)->SetValue(false);
    }
  }
  // Click comes after the siblings are cleared, so the handler sees exactly one option selected in
  // the container.
  if (Click) Click();
}

void OptionButton::UserClick() {
  if (!Reachable()) return;
  UserMouseDown(1);
  // Clicking an option that is already selected changes nothing and raises no Click.
  if (Reachable()) SetValue(true);
}

void CheckBox::SetCaption(const std::string& c) {
  if (text_ == c) return;
  text_ = c;
  Changed(Prop::kText);
}

void CheckBox::SetValue(bool v) {
  if (value_ == v) return;
  value_ = v;
  Changed(Prop::kValue);
  if (Click) Click();
}

// A window reads its saved settings in Form_Load, after the view has built
// its widgets: the view must hear of the value even though the window
// does not.
void CheckBox::InitValue(bool v) {
  if (value_ == v) return;
  value_ = v;
  Changed(Prop::kValue);
}

void CheckBox::UserClick() {
  if (!Reachable()) return;
  UserMouseDown(1);
  // Each click turns the value over, and SetValue raises Click for it.
  if (Reachable()) SetValue(!value_);
}

void CheckBox::UserKey(char32_t key) {
  if (!Reachable()) return;
  if (key == U' ') {
    UserClick();
  } else if (key == 27) {
    // Whether a cancel button took Esc is not used; a check box edits nothing either way.
    Owner().UserEscape();
  }
}

void ListBox::AddItem(const std::string& line) {
  items_.push_back(line);
  Changed(Prop::kItems);
}

void ListBox::RemoveItem(int index) {
  // An index outside the list is ignored; the selection is cleared only when it no longer points
  // at a line, and no Click is raised.
  if (index < 0 || index >= ListCount()) return;
  items_.erase(items_.begin() + index);
  if (index_ >= ListCount()) index_ = -1;
  Changed(Prop::kItems);
}

void ListBox::Clear() {
  items_.clear();
  index_ = -1;
  Changed(Prop::kItems);
}

void ListBox::SetItems(std::vector<std::string> lines) {
  items_ = std::move(lines);
  index_ = -1;
  Changed(Prop::kItems);
}

void ListBox::SetListIndex(int index) {
  // Anything outside -1..count-1 becomes -1: SetListIndex(9) on a three-line list clears the
  // selection, raising Click if there was one.
  if (index < -1 || index >= ListCount()) index = -1;
  if (index == index_) return;
  index_ = index;
  Changed(Prop::kListIndex);
  if (Click) Click();
}

std::string ListBox::Text() const { return index_ >= 0 ? items_[index_] : std::string(); }

void ListBox::UserPressLine(int index, int button) {
  if (!Reachable() || index < 0 || index >= ListCount()) return;
  SetFocus();
  // The index is set directly so that Click runs once, after MouseDown, even when the pressed line
  // was already selected.
  if (index != index_) {
    index_ = index;
    Changed(Prop::kListIndex);
  }
  if (MouseDown) MouseDown(button);
  if (Reachable() && Click) Click();
}

void PictureBox::Cls() {
  grid_.clear();
  current_x_ = 0;
  current_y_ = 0;
  Changed(Prop::kGrid);
}

void PictureBox::Print(const std::string& text) {
  // A negative print position prints nothing and reports nothing; it only moves to the next row.
  if (current_y_ < 0 || current_x_ < 0) {
    ++current_y_;
    current_x_ = 0;
    return;
  }
  if (static_cast<int>(grid_.size()) <= current_y_) grid_.resize(current_y_ + 1);
  std::vector<Cell>& row = grid_[current_y_];
  int x = current_x_;
  for (char32_t ch : CodePoints(text)) {
    // Rows and cells grow on demand; cells skipped over stay default spaces, so printing "7" at
    // CurrentX 3 on an empty row leaves three spaces before it.
    if (static_cast<int>(row.size()) <= x) row.resize(x + 1);
    row[x] = Cell{ch, ForeColor(), GetFont().bold};
    ++x;
  }
  ++current_y_;
  current_x_ = 0;
  Changed(Prop::kGrid);
}

std::vector<std::string> PictureBox::Rows() const {
  std::vector<std::string> rows;
  for (const auto& row : grid_) {
    std::string line;
    for (const Cell& cell : row) line += Utf8(cell.ch);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    rows.push_back(line);
  }
  return rows;
}

int ScrollBar::Clamp(int v) const {
  // A reversed range still clamps between its lower and higher ends: with Min 10 and Max 0, a
  // value of 15 becomes 10.
  return std::clamp(v, std::min(min_, max_), std::max(min_, max_));
}

void ScrollBar::SetMin(int v) {
  if (min_ == v) return;
  min_ = v;
  Changed(Prop::kRange);
  // Narrowing the range may move the value, and SetValue then raises Change.
  SetValue(Clamp(value_));
}

void ScrollBar::SetMax(int v) {
  if (max_ == v) return;
  max_ = v;
  Changed(Prop::kRange);
  SetValue(Clamp(value_));
}

void ScrollBar::SetValue(int v) {
  v = Clamp(v);
  if (v == value_) return;
  value_ = v;
  Changed(Prop::kValue);
  if (Change) Change();
}

void ProgressBar::SetMin(int v) { SetRange(v, max_); }

void ProgressBar::SetMax(int v) { SetRange(min_, v); }

void ProgressBar::SetRange(int min, int max) {
  if (min == min_ && max == max_) return;
  min_ = min;
  max_ = max;
  Changed(Prop::kRange);
  // Re-clamps the value to the new range; with an empty range such as 0..0 the value becomes Min.
  SetValue(value_);
}

void ProgressBar::SetValue(int v) {
  v = Clamp(v);
  if (v == value_) return;
  value_ = v;
  Changed(Prop::kValue);
}

void Frame::SetCaption(const std::string& c) {
  if (text_ == c) return;
  text_ = c;
  Changed(Prop::kText);
}

Timer::Timer(Form* form, std::string name)
    : Control(form, nullptr, std::move(name), ControlKind::kTimer) {
  SetVisible(false);
  // The timer stays hidden and enters the application's timer list; the destructor takes it out
  // again.
  form->App().Timers().Add(this);
}

Timer::~Timer() { Owner().App().Timers().Remove(this); }

void Timer::SetInterval(int ms) {
  if (interval_ == ms) return;
  interval_ = ms;
  // A new interval starts counting from now.
  Owner().App().Timers().Restart(this);
}

void Timer::SetEnabled(bool on) {
  // Switching a timer on (again) starts a fresh interval.
  Control::SetEnabled(on);
  Owner().App().Timers().Restart(this);
}

LineShape::LineShape(Form* form, std::string name, int x1, int y1, int x2, int y2, bool dashed)
    : Control(form, nullptr, std::move(name), ControlKind::kLine),
      x1_(x1),
      y1_(y1),
      x2_(x2),
      y2_(y2),
      dashed_(dashed) {
  // The control's rectangle is the bounding box of the two end points, whichever order they are
  // given in.
  Move(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
}

}  // namespace kav34::forms

namespace kav34::forms {

namespace {

// The number a cell shows: its first run of digits (with the sign and the
// thousands commas and decimals around them); none for a cell without one.
std::optional<double> CellNumber(const std::string& cell) {
  // Reads the first run of digits: "-5,600 円" gives -5600, "12.5 %" gives 12.5, "なし" gives none; a
  // comma after the point, a second point or any other character ends the number.
  size_t k = cell.find_first_of("0123456789");
  if (k == std::string::npos) return std::nullopt;
  const bool negative =
      k > 0 && (cell[k - 1] == '-' || cell[k - 1] == '+') ? cell[k - 1] == '-' : false;
  double value = 0, scale = 0;
  for (; k < cell.size(); ++k) {
    const char c = cell[k];
    if (c >= '0' && c <= '9') {
      if (scale == 0) {
        value = value * 10 + (c - '0');
      } else {
        value += (c - '0') * scale;
        scale /= 10;
      }
    } else if (c == ',' && scale == 0) {
      continue;
    } else if (c == '.' && scale == 0) {
      scale = 0.1;
    } else {
      break;
    }
  }
  return negative ? -value : value;
}

}  // namespace

void Table::SetColumns(std::vector<TableColumn> columns) {
  columns_ = std::move(columns);
  // A sort column that no longer exists is dropped; the rows are not sorted again here.
  if (sort_column_ >= static_cast<int>(columns_.size())) sort_column_ = -1;
  Changed(Prop::kItems);
}

void Table::SetRows(std::vector<std::vector<std::string>> rows) {
  rows_ = std::move(rows);
  // The new rows are sorted before the view is told, and the selection is cleared because row
  // numbers no longer match.
  selected_ = -1;
  Sort();
  Changed(Prop::kItems);
}

void Table::Sort() {
  if (sort_column_ < 0) return;
  const size_t c = static_cast<size_t>(sort_column_);
  const bool ascending = sort_ascending_;
  // A row shorter than the sort column sorts as an empty cell.
  auto cell = [c](const std::vector<std::string>& row) -> const std::string& {
    static const std::string kNone;
    return c < row.size() ? row[c] : kNone;
  };
  if (columns_[c].numeric) {
    // Each key once: the rows may be many.
    std::vector<std::pair<std::optional<double>, size_t>> keys;
    keys.reserve(rows_.size());
    for (size_t r = 0; r < rows_.size(); ++r) keys.emplace_back(CellNumber(cell(rows_[r])), r);
    std::stable_sort(keys.begin(), keys.end(), [ascending](const auto& a, const auto& b) {
      // An empty optional compares below every number, so cells without one come first when
      // ascending and last when descending.
      return ascending ? a.first < b.first : b.first < a.first;  // nullopt first
    });
    std::vector<std::vector<std::string>> sorted;
    sorted.reserve(rows_.size());
    // Rows are moved out by their original index, so each row is placed once and none is copied.
    for (const auto& [key, r] : keys) sorted.push_back(std::move(rows_[r]));
    rows_ = std::move(sorted);
  } else {
    std::stable_sort(rows_.begin(), rows_.end(), [&](const auto& a, const auto& b) {
      // Text columns compare the bytes of the strings; stable_sort keeps equal cells in their
      // previous order.
      return ascending ? cell(a) < cell(b) : cell(b) < cell(a);
    });
  }
}

void Table::SortBy(int column, bool ascending) {
  // Column -1 is accepted and leaves the rows unsorted; any other column outside the table is
  // ignored.
  if (column < -1 || column >= static_cast<int>(columns_.size())) return;
  sort_column_ = column;
  sort_ascending_ = ascending;
  Sort();
  // The selection is cleared directly, raising no Click, since sorting moves rows.
  selected_ = -1;
  Changed(Prop::kItems);  // the rows with their sort mark
}

void Table::SetSelectedRow(int row) {
  if (row < -1 || row >= RowCount()) row = -1;
  if (row == selected_) return;
  selected_ = row;
  Changed(Prop::kListIndex);
  if (Click) Click();
}

bool Table::Ascending(size_t c) const {
  auto cell = [c](const std::vector<std::string>& row) -> const std::string& {
    static const std::string kNone;
    return c < row.size() ? row[c] : kNone;
  };
  // Uses the same keys as Sort, and equal neighbours count as in order, so a column of equal cells
  // is ascending.
  for (size_t r = 1; r < rows_.size(); ++r) {
    const bool out_of_order = columns_[c].numeric
                                  ? CellNumber(cell(rows_[r])) < CellNumber(cell(rows_[r - 1]))
                                  : cell(rows_[r]) < cell(rows_[r - 1]);
    if (out_of_order) return false;
  }
  return true;
}

void Table::UserClickTitle(int column) {
  if (!Reachable() || column < 0 || column >= static_cast<int>(columns_.size())) return;
  // A new title sorts ascending unless the rows already stand ascending by it, as a column of
  // equal or already-sorted cells would, and then descending.
  const bool ascending =
      column == sort_column_ ? !sort_ascending_ : !Ascending(static_cast<size_t>(column));
  SortBy(column, ascending);
}

void Table::UserPressRow(int row) {
  if (!Reachable() || row < 0 || row >= RowCount()) return;
  SetFocus();
  // SetSelectedRow raises Click only when the pressed row was not selected already.
  SetSelectedRow(row);
}

void Chart::SetData(ChartData data) {
  data_ = std::move(data);
  Changed(Prop::kItems);
}

void Chart::UserToggleLine(size_t k) {
  // An index outside the lines is ignored; the bands and bar sets cannot be hidden this way.
  if (k >= data_.lines.size()) return;
  data_.lines[k].hidden = !data_.lines[k].hidden;
  Changed(Prop::kItems);
}

}  // namespace kav34::forms
