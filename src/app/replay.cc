/*
 * Drives the program's real windows from a text script without a display, one command per line,
 * and prints what the script asks to see. RunReplay builds a Replay over the data folder. Its
 * Start takes the folder lock and loads the main window. Each line then goes to Run, which splits
 * it into command, target and rest, resolves FORM.CONTROL targets through Window and Control, and
 * either acts as a user would or prints state. After each command, windows that were unloaded are
 * collected. A ScriptError thrown during any command stops the script and reports the script's
 * line number.
 */
#include "app/replay.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include "core/seqfile.h"
#include "core/services.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/text.h"
#include "ui/forms/runtime.h"
#include "windows/analysis_window.h"
#include "windows/main_window.h"
#include "windows/windows.h"

namespace kav34 {
namespace {

// Every window of the program, loaded or not.
bool IsWindowName(const std::string& name) {
  // The analysis window is matched by its own name; every other window is "Form" followed by a
  // number.
  if (name == AnalysisWindow::kName) return true;
  if (name.rfind("Form", 0) != 0) return false;
  // The number is written back and compared with the name, so "Form07" is rejected (n = 7, but
  // "Form7" differs), as is any name with extra characters; only Form1 to Form19 pass.
  int n = NumericValue(name.substr(4));
  return n >= 1 && n <= 19 && name == "Form" + std::to_string(n);
}

struct ScriptError {
  std::string message;
};

// Formats a colour as &H followed by eight zero-padded upper-case hex digits, so dumps compare as
// plain text.
std::string Hex(forms::Colour c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "&H%08X", static_cast<unsigned>(c));
  return buffer;
}

class Replay {
 public:
  Replay(const std::string& root, FileSystem& files, std::ostream& out)
      : app_(beeper_, clock_, random_, launcher_), windows_(app_, state_), out_(out) {
    // The fixed clock starts at the same moment in every run, so dated output repeats from run to
    // run; a clock command moves it.
    clock_.Set(DateTime{2027, 1, 1, 9, 0, 0});
    state_.Folder.RootDir = root;
    state_.Folder.Files = &files;
  }

  // The replayed windows write the data folder as the desktop program does,
  // so they hold its lock in the same way.
  Status Start() {
    Status locked = LockDataFolder(state_, "kav34-replay", kLockWaitMs);
    if (!locked.ok()) return locked;
    windows_.Load<MainWindow>();
    windows_.CollectUnloaded();
    return Status::Ok();
  }

  // Parses "COMMAND TARGET REST": "type Form1.Text1 hello world" gives the target "Form1.Text1"
  // and the rest "hello world". Blank lines and lines starting with '#' do nothing.
  void Run(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command.empty() || command[0] == '#') return;
    std::string target;
    words >> target;
    std::string rest;
    std::getline(words, rest);
    // Only the one separating space is dropped, so any further leading spaces stay part of a typed
    // text.
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);

    if (command == "clock") {
      std::string time;
      // The clock takes a date as the target and a time as the first word of the rest;
      // ParseDateTime reads both.
      std::istringstream(rest) >> time;
      DateTime t;
      if (!ParseDateTime(target, time, &t)) throw ScriptError{"bad clock: " + line};
      clock_.Set(t);
    } else if (command == "screen") {
      app_.GetScreen().width = Number(target);
      app_.GetScreen().height = Number(rest);
    } else if (command == "click") {
      Control(target).UserClick();
    } else if (command == "mousedown") {
      forms::Control& c = Control(target);
      // With a number after the target, a list box or table is pressed at that line or row;
      // otherwise the control gets a plain mouse-down.
      if (c.Kind() == forms::ControlKind::kListBox && !rest.empty()) {
        static_cast<forms::ListBox&>(c).UserPressLine(Number(rest));
      } else if (c.Kind() == forms::ControlKind::kTable && !rest.empty()) {
        static_cast<forms::Table&>(c).UserPressRow(Number(rest));
      } else {
        c.UserMouseDown();
      }
    } else if (command == "mousemove") {
      // A bare form name moves the mouse over the form itself; FORM.CONTROL moves it over a
      // control.
      if (target.find('.') == std::string::npos) {
        Window(target).UserMouseMove();
      } else {
        Control(target).UserMouseMove();
      }
    } else if (command == "type") {
      forms::TextBox& box = Box(target);
      box.SetFocus();
      // An empty selection at the end of the current text makes the typed text go after what is
      // already there instead of replacing it.
      box.UserSelect(Len(box.GetText()), 0);
      box.UserType(rest);
    } else if (command == "set") {
      forms::TextBox& box = Box(target);
      box.SetFocus();
      box.UserReplaceAll(rest);
    } else if (command == "key") {
      forms::TextBox& box = Box(target);
      box.SetFocus();
      // The key is given as a number and passed on as a character code.
      box.UserKey(static_cast<char32_t>(Number(rest)));
    } else if (command == "scroll") {
      forms::Control& c = Control(target);
      if (c.Kind() != forms::ControlKind::kScrollBar)
        throw ScriptError{target + " is not a scroll bar"};
      static_cast<forms::ScrollBar&>(c).UserScroll(Number(rest));
    } else if (command == "advance") {
      app_.Timers().Advance(Number(target));
    } else if (command == "dump") {
      Dump(target);
    } else if (command == "title") {
      Table(target).UserClickTitle(Number(rest));
    } else if (command == "list") {
      forms::Control& c = Control(target);
      if (c.Kind() == forms::ControlKind::kTable) {
        // An optional count limits the printed rows; without one, -1 prints every row.
        PrintTable(target, static_cast<forms::Table&>(c), rest.empty() ? -1 : Number(rest));
      } else if (c.Kind() == forms::ControlKind::kListBox) {
        PrintList(target, static_cast<forms::ListBox&>(c));
      } else {
        throw ScriptError{target + " is not a list"};
      }
    } else if (command == "focus") {
      forms::Control* c = app_.Focused();
      out_ << "focus: " << (c != nullptr ? c->Owner().Name() + "." + c->Name() : "") << "\n";
    } else if (command == "beeps") {
      out_ << "beeps: " << beeper_.count << "\n";
      // The count is reset after each report, so every beeps line counts only the beeps since the
      // previous one.
      beeper_.count = 0;
    } else if (command == "file") {
      PrintFile(target);
    } else {
      throw ScriptError{"unknown command '" + command + "'"};
    }
    // Windows unloaded by a command are collected before the next line, so later lookups report
    // them as not loaded.
    windows_.CollectUnloaded();
  }

 private:
  // Trailing spaces are trimmed and a leading minus is allowed: "12 " gives 12, while "1e3" or ""
  // throws.
  static int Number(const std::string& text) {
    std::string t = text;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    if (t.empty() || (!IsAsciiDigits(t) && !(t[0] == '-' && IsAsciiDigits(t.substr(1))))) {
      throw ScriptError{"not a number: '" + text + "'"};
    }
    return NumericValue(t);
  }

  forms::Form& Window(const std::string& name) {
    if (!IsWindowName(name)) throw ScriptError{"unknown form '" + name + "'"};
    forms::Form* form = windows_.FindByName(name);
    if (form == nullptr) throw ScriptError{name + " is not loaded"};
    return *form;
  }

  // Splits at the first dot: "Form1.List1" looks up the form Form1, then the control List1 in it.
  forms::Control& Control(const std::string& target) {
    size_t dot = target.find('.');
    if (dot == std::string::npos) throw ScriptError{"FORM.CONTROL expected: '" + target + "'"};
    forms::Form& form = Window(target.substr(0, dot));
    forms::Control* c = form.FindControl(target.substr(dot + 1));
    if (c == nullptr) throw ScriptError{"unknown control '" + target + "'"};
    return *c;
  }

  forms::Table& Table(const std::string& target) {
    forms::Control& c = Control(target);
    if (c.Kind() != forms::ControlKind::kTable) throw ScriptError{target + " is not a table"};
    return static_cast<forms::Table&>(c);
  }

  forms::TextBox& Box(const std::string& target) {
    forms::Control& c = Control(target);
    if (c.Kind() != forms::ControlKind::kTextBox) throw ScriptError{target + " is not a text box"};
    return static_cast<forms::TextBox&>(c);
  }

  // A text with the run's root folder (a fresh temporary one) as <root>, so
  // that a message naming where a file went reads the same in every run.
  std::string WithoutRoot(std::string text) const {
    const std::string& root = state_.Folder.RootDir;
    // An empty root is skipped, since an empty string would be found at every position. Each
    // search restarts where the last replacement began, so every occurrence becomes <root>.
    for (size_t at = root.empty() ? std::string::npos : text.find(root); at != std::string::npos;
         at = text.find(root, at)) {
      text.replace(at, root.size(), "<root>");
    }
    return text;
  }

  void Dump(const std::string& target) {
    // A bare form target prints whether the form is loaded and its geometry; a known but unloaded
    // form gives zeros instead of an error.
    if (target.find('.') == std::string::npos) {
      if (!IsWindowName(target)) throw ScriptError{"unknown form '" + target + "'"};
      forms::Form* f = windows_.FindByName(target);
      out_ << target << " loaded=" << (f != nullptr) << " visible=" << (f && f->Visible())
           << " top=" << (f ? f->Top() : 0) << " left=" << (f ? f->Left() : 0)
           << " width=" << (f ? f->Width() : 0) << " height=" << (f ? f->Height() : 0) << "\n";
      return;
    }
    forms::Control& c = Control(target);
    // Every kind prints text, colours, visibility and enabled state, then the switch adds the
    // fields of its own kind.
    out_ << target << " text=\"" << WithoutRoot(c.Text()) << "\" fore=" << Hex(c.ForeColor())
         << " back=" << Hex(c.BackColor()) << " visible=" << c.Visible()
         << " enabled=" << c.Enabled();
    switch (c.Kind()) {
      case forms::ControlKind::kOptionButton:
        out_ << " value=" << static_cast<forms::OptionButton&>(c).Value();
        break;
      case forms::ControlKind::kListBox: {
        auto& list = static_cast<forms::ListBox&>(c);
        out_ << " items=" << list.ListCount() << " index=" << list.ListIndex();
        break;
      }
      case forms::ControlKind::kScrollBar: {
        auto& bar = static_cast<forms::ScrollBar&>(c);
        out_ << " min=" << bar.Min() << " max=" << bar.Max() << " value=" << bar.Value();
        break;
      }
      case forms::ControlKind::kTable: {
        auto& table = static_cast<forms::Table&>(c);
        out_ << " rows=" << table.RowCount() << " sort=" << table.SortColumn()
             << " ascending=" << table.SortAscending() << " selected=" << table.SelectedRow();
        break;
      }
      case forms::ControlKind::kChart: {
        const forms::ChartData& data = static_cast<forms::Chart&>(c).Data();
        out_ << " title=\"" << data.title << "\"";
        for (const forms::ChartLine& line : data.lines) {
          // Each chart line shows its point count and its last y value to two decimals.
          out_ << " line=\"" << line.name << "\":" << line.xs.size();
          if (!line.ys.empty()) out_ << ":" << FixedText(line.ys.back(), 2);
        }
        for (const forms::ChartBand& band : data.bands) {
          out_ << " band=\"" << band.name << "\":" << band.xs.size();
        }
        for (const forms::ChartBarSet& set : data.bar_sets) {
          out_ << " bars=\"" << set.name << "\":" << set.values.size();
        }
        break;
      }
      case forms::ControlKind::kCheckBox:
        out_ << " value=" << static_cast<forms::CheckBox&>(c).Value();
        break;
      case forms::ControlKind::kProgressBar: {
        auto& bar = static_cast<forms::ProgressBar&>(c);
        out_ << " min=" << bar.Min() << " max=" << bar.Max() << " value=" << bar.Value();
        break;
      }
      default:
        break;
    }
    out_ << "\n";
    // A picture box's rows follow the summary line, each on its own line after "| ".
    if (c.Kind() == forms::ControlKind::kPictureBox) {
      for (const std::string& row : static_cast<forms::PictureBox&>(c).Rows()) {
        out_ << "| " << row << "\n";
      }
    }
  }

  // The titles and the rows (the first `rows` of them; -1: all), cells
  // between bars.
  void PrintTable(const std::string& target, const forms::Table& table, int rows) {
    out_ << target << " rows=" << table.RowCount() << "\n";
    std::string titles;
    for (const forms::TableColumn& column : table.Columns()) titles += "| " + column.title + " ";
    out_ << titles << "|\n";
    // Stops at the table's row count even when more rows are asked for.
    for (int r = 0; r < table.RowCount() && (rows < 0 || r < rows); ++r) {
      for (const std::string& cell : table.Rows()[static_cast<size_t>(r)])
        out_ << "| " << cell << " ";
      out_ << "|\n";
    }
  }

  void PrintList(const std::string& target, const forms::ListBox& list) {
    out_ << target << " items=" << list.ListCount() << " index=" << list.ListIndex() << "\n";
    for (const std::string& item : list.Items()) out_ << "| " << item << "\n";
  }

  void PrintFile(const std::string& name) {
    // Only a plain name inside the data folder is accepted (no slash, neither "." nor ".."), since
    // the name is appended to DataDir.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
      throw ScriptError{"a file name of the data folder expected: '" + name + "'"};
    }
    TextFileReader reader;
    Status st = reader.Open(state_.Folder.DataDir + name);
    std::string line;
    while (st.ok() && !reader.AtEnd()) {
      st = reader.ReadLine(&line);
      if (st.ok()) out_ << line << "\n";
    }
    // A failure to open or read is printed to out as a line and the script goes on, so the
    // expected output can show a missing file.
    if (!st.ok()) out_ << "file error: " << st.message() << "\n";
  }

  // Members are initialised in declaration order: app_ is built from the four services above it
  // and windows_ from app_ and state_, so those must stay declared first.
  forms::CountingBeeper beeper_;
  FixedClock clock_;
  LcgRandom random_;
  NoLauncher launcher_;
  forms::Application app_;
  SharedState state_;
  Windows windows_;
  std::ostream& out_;
};

}  // namespace

int RunReplay(const std::string& root, std::istream& script, const std::string& script_name,
              std::ostream& out, std::ostream& err, FileSystem& files) {
  Replay replay(root, files, out);
  // If another program holds the lock, the replay ends with 1 before any line runs.
  if (Status started = replay.Start(); !started.ok()) {
    err << "kav34-replay: " << started.message() << "\n";
    return 1;
  }
  std::string line;
  // Counts every line, blank and comment lines included, so errors name the script's own line
  // number.
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    // A trailing carriage return from a CRLF script is dropped before parsing.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    try {
      replay.Run(line);
    } catch (const ScriptError& e) {
      err << script_name << ":" << number << ": " << e.message << "\n";
      return 2;
    }
  }
  return 0;
}

}  // namespace kav34
