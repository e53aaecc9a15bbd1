// The program over a small data folder with the payout list and the
// winning-check window one click away, and stand-ins for the windows they
// place themselves by or close.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "support/program.h"
#include "windows/check_window.h"
#include "windows/payout_window.h"

namespace kav34::testing {

// A window that only has a name, a place and a size: enough for the rules
// that look other windows up by name.
template <size_t N>
struct FormName {
  constexpr FormName(const char (&name)[N]) { std::copy_n(name, N, text); }
  char text[N];
};

template <FormName kFormName>
class StandIn : public forms::Form {
 public:
  static constexpr const char* kName = kFormName.text;
  explicit StandIn(Windows& w) : forms::Form(w.App(), kName) {}
};

class ListCheckTest : public ::testing::Test {
 protected:
  // 700 draws per game (below 1000, so "000#" shows in the draw boxes):
  // draw k is k * 7919 mod 1000 (10000) with a payout of (1000 + k) * 100 yen.
  static constexpr int kCount = 700;
  ListCheckTest() { MakeDataFolder(root.DataDir(), kCount, kCount); }

  Program& Start() {
    program = std::make_unique<Program>(root.path());
    return *program;
  }
  GameMenu& OpenMenu(GameKind game) {
    if (!program) Start();
    MainWindow& main = program->Main();
    (game == GameKind::Numbers3 ? Ui(main).numbers3_button : Ui(main).numbers4_button).UserClick();
    program->Settle();
    program->Beeps();
    return program->Menu(game);
  }
  PayoutList& OpenList(GameKind game) {
    GameMenu& menu = OpenMenu(game);
    Ui(menu).payout_button.UserClick();
    program->Settle();
    program->Beeps();
    PayoutList* list = FindPayoutList(program->windows, game);
    if (list == nullptr) throw std::runtime_error("payout list not loaded");
    return *list;
  }
  CheckWindow& OpenCheck(GameKind game) {
    PayoutList& list = OpenList(game);
    Ui(list).check_button.UserClick();
    program->Settle();
    program->Beeps();
    CheckWindow* check = FindCheckWindow(program->windows, game);
    if (check == nullptr) throw std::runtime_error("check window not loaded");
    return *check;
  }
  template <class W>
  W& ShowStandIn(int left, int top, int width, int height) {
    W& w = program->windows.Load<W>();
    w.Move(left, top);
    w.Resize(width, height);
    w.Show();
    return w;
  }
  void Settle() { program->Settle(); }
  GameMenu& Menu(GameKind game) { return program->Menu(game); }
  SharedState& State() { return program->state; }

  TempRoot root;
  std::unique_ptr<Program> program;
};

// Draw k's winning number in the data folder above.
inline std::string NumberOf(GameKind game, int draw) {
  const int digits = game == GameKind::Numbers3 ? 3 : 4;
  std::string n = std::to_string(draw * 7919 % (digits == 3 ? 1000 : 10000));
  return std::string(digits - n.size(), '0') + n;
}

}  // namespace kav34::testing
