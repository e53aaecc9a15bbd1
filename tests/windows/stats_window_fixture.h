// The whole program over a data folder whose histories hold exactly the
// winning numbers a test gives, with the game menus one click away.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/text.h"
#include "support/program.h"
#include "support/test_support.h"

namespace kav34::testing {

// Runs of equal winning numbers, one after the other: {{"045", 3}, {"", 2}}
// is three draws of 045 and two skipped draws.
inline std::vector<std::string> Draws(std::initializer_list<std::pair<std::string, int>> runs) {
  std::vector<std::string> draws;
  for (const auto& [number, times] : runs) draws.insert(draws.end(), times, number);
  return draws;
}

// Draws with numbers spread over every value: draw k is k × 7919 mod 10^D
// (as the shared test folders have them), D digits with leading zeros.
inline std::vector<std::string> Running(int count, int digits) {
  std::vector<std::string> draws;
  for (int k = 1; k <= count; ++k) {
    std::string number = std::to_string(k * 7919 % (digits == 3 ? 1000 : 10000));
    draws.push_back(std::string(static_cast<size_t>(digits) - number.size(), '0') + number);
  }
  return draws;
}

inline std::string HistoryFileBytes(const std::vector<std::string>& draws) {
  std::string out;
  for (const std::string& number : draws) {
    out += "\"" + number + "\",\"" + (number.empty() ? "" : "100000") + "\"\r\n";
  }
  return out;
}

class StatsWindowTest : public ::testing::Test {
 protected:
  // Writes a fresh folder and starts the program over it (ending the one
  // started before, so a table of cases can start one per case).
  void Start(const std::vector<std::string>& numbers3, const std::vector<std::string>& numbers4,
             const std::string& line9 = "111000", const std::string& line10 = "111000") {
    program.reset();
    root_ = std::make_unique<TempRoot>();
    const TempRoot& root = *root_;
    const int n3 = static_cast<int>(numbers3.size());
    const int n4 = static_cast<int>(numbers4.size());
    WriteBytes(
        root.DataDir() + "WKAVPW.DAT",
        SettingsBytes(
            {"", "", "", "Ver", "10", "10", CountForm(n3), CountForm(n4), line9, line10, "", "",
             "", "", "", "",    "",   "",   "OK",          "OK"}));
    WriteBytes(root.DataDir() + "WKAVAD3.DAT", LayoutBytes(100, 0, 0));
    WriteBytes(root.DataDir() + "WKAVAD4.DAT", LayoutBytes(100, 1000, 1000));
    WriteBytes(root.DataDir() + "WKAVD3.DAT", HistoryFileBytes(numbers3));
    WriteBytes(root.DataDir() + "WKAVD4.DAT", HistoryFileBytes(numbers4));
    program = std::make_unique<Program>(root.path());
  }
  void TearDown() override {
    program.reset();
    root_.reset();
  }
  // The same history for both games, each with its own digits.
  void StartBoth(int count, const std::string& line = "111000") {
    Start(Running(count, 3), Running(count, 4), line, line);
  }

  // Opens the game's menu by its main-window button.
  GameMenu& Menu(GameKind game) {
    if (FindMenu(program->windows, game) == nullptr) {
      MainWindow& main = program->Main();
      Click(game == GameKind::Numbers3 ? Ui(main).numbers3_button : Ui(main).numbers4_button);
    }
    return program->Menu(game);
  }
  void Click(forms::Control& control) {
    control.UserClick();
    program->Settle();
  }
  // Types a new result into the menu's entry frame.
  void EnterDraw(GameKind game, const std::string& number) {
    GameMenu& menu = Menu(game);
    Ui(menu).number_box.SetFocus();
    Ui(menu).number_box.UserType(number);
    Ui(menu).payout_box.UserType("500");
    Ui(menu).payout_box.UserKey(13);
    program->Settle();
  }
  // Range option k (1..N) of a statistics window: Option1 … as stored.
  template <class W>
  static forms::OptionButton& RangeOption(W& window, int k) {
    return Ui(window).range_options[static_cast<size_t>(k - 1)];
  }
  SharedState& State() { return program->state; }
  const std::string& OptionLine(GameKind game) { return State().Settings.Game(game).RangeOptions; }

  std::unique_ptr<TempRoot> root_;
  std::unique_ptr<Program> program;
};

// A window of any name, standing in for the windows the statistics windows
// close by name.
template <const char* kWindowName>
class ShownStandIn : public forms::Form {
 public:
  static constexpr const char* kName = kWindowName;
  explicit ShownStandIn(Windows& windows) : forms::Form(windows.App(), kWindowName) { Show(); }
};

}  // namespace kav34::testing
