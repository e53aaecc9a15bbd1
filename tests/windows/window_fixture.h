// A program over a small data folder whose histories the tests choose, with
// a helper to open a menu and press its buttons like a user.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "support/program.h"

namespace kav34::testing {

// A history file of `count` draws: number(k) and payout(k) for draw k.
inline std::string MakeHistory(int count, const std::function<std::string(int)>& number,
                               const std::function<std::string(int)>& payout) {
  std::string out;
  for (int k = 1; k <= count; ++k) out += "\"" + number(k) + "\",\"" + payout(k) + "\"\r\n";
  return out;
}

class WindowTest : public ::testing::Test {
 protected:
  // Writes the folder (histories of n3 and n4 draws unless replaced) and starts.
  void Start(int n3 = 1000, int n4 = 1000,
             const std::function<void(const std::string& data_dir)>& adjust = {}) {
    MakeDataFolder(root.DataDir(), n3, n4);
    if (adjust) adjust(root.DataDir());
    program = std::make_unique<Program>(root.path());
  }
  GameMenu& OpenMenu(GameKind game) {
    MainWindow& main = program->Main();
    (game == GameKind::Numbers3 ? Ui(main).numbers3_button : Ui(main).numbers4_button).UserClick();
    program->Settle();
    return program->Menu(game);
  }
  void Press(forms::Control& control) {
    control.UserClick();
    program->Settle();
  }
  std::string Data(const char* name) const { return ReadBytes(root.DataDir() + name); }

  TempRoot root;
  std::unique_ptr<Program> program;
};

}  // namespace kav34::testing
