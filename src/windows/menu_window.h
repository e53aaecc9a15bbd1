// The game menu: six buttons for the analysis windows and the entry frame
// where new results are typed in and stored ones corrected. Form2
// (Numbers3) and Form8 (Numbers4) share this implementation; MenuTwin holds
// what differs between them.
#pragma once

#include <string>

#include "core/state.h"
#include "ui/forms/runtime.h"

namespace kav34 {

class Windows;

struct MenuTwin {
  GameKind game;
  const char* form_name;
  forms::Colour back;
  int width;
  const char* title;
  int timer_ms;
  const char* frame_caption;
  const char* new_draw_prefix;  // Label11 after a new draw
  // The six analysis buttons carry different names in the two twins.
  const char* appearance_button;
  const char* digit_count_button;
  const char* payout_button;
  const char* search_button;
  const char* prediction_button;
  const char* pair_button;
};

extern const MenuTwin kForm2Twin;
extern const MenuTwin kForm8Twin;

// Texts of the entry frame's status line.
inline constexpr char kLastEntryPrefix[] = "最終当選録 ";
inline constexpr char kEntryRecordPrefix[] = "当選記録日 ";
// The entry frame's mark while entered draws are not written yet: the
// status line after a new draw reads like a saved record.
inline constexpr char kUnsavedMark[] = "未保存 (入力終で保存)";

class GameMenu : public forms::Form {
 public:
  GameMenu(Windows& windows, const MenuTwin& twin);

  GameKind Game() const { return twin_.game; }
  Windows& Registry() const { return windows_; }
  SharedState& State() const { return s_; }
  const MenuTwin& Twin() const { return twin_; }

  void Form_Load() override;

  // Called by the main window's game button when it opens this menu: the
  // entry frame ready for the next draw, the range of stored draws shown.
  void PrepareEntryFrame();
  // The digit count table hands the focus back to the payout button.
  void FocusPayoutButton() { PayoutButton.SetFocus(); }
  void ShowLastDraw();
  // Shows the unsaved mark while the game has draws that are not in its
  // history file yet.
  void ShowSaveState();

  // Handlers of the entry frame.
  void EnterEntryMode();
  void LoadCorrection();
  void CheckWinningNumber();
  void WinningNumberEnter();
  void CommitEntry();
  void EndEntry();
  void CancelEntry();
  void Text1_MouseDown();
  void Text2_MouseDown();
  void Timer1_Timer();
  bool InEntryMode() const { return !Command8.Enabled(); }

  forms::Label Label4;
  forms::LineShape Line1;
  forms::CommandButton AppearanceButton;
  forms::CommandButton DigitCountButton;
  forms::CommandButton PayoutButton;
  forms::CommandButton SearchButton;
  forms::CommandButton PredictionButton;
  forms::CommandButton PairButton;
  forms::TextBox Text4;
  forms::Frame Frame1;
  forms::Label Label1, Label2, Label3;
  forms::TextBox Text1, Text2, Text3;
  forms::Label Label8, Label10;
  forms::Label Label5, Label6, Label7;
  forms::Label Label11;
  forms::Label UnsavedMark;
  forms::CommandButton Command8, Command6, Command7;
  forms::Timer Timer1;

 protected:
  Windows& windows_;
  SharedState& s_;

 private:
  int Count() const;
  std::string& StampLine();
  void SetDirty();
  // Back to the plain look of the boxes (after a correction or a cancel).
  void ResetBoxColours();
  void ShowFailure(const std::string& message);
  void AnalysisButton_Click(void (*toggle)(GameMenu&));

  const MenuTwin& twin_;
};

class Form2 : public GameMenu {
 public:
  static constexpr char kName[] = "Form2";
  explicit Form2(Windows& w) : GameMenu(w, kForm2Twin) {}
};

class Form8 : public GameMenu {
 public:
  static constexpr char kName[] = "Form8";
  explicit Form8(Windows& w);
  forms::CommandButton Command3;  // the hidden payout button, reached by keyboard only
};

// The menu of a game when it is loaded.
GameMenu* FindMenu(const Windows& windows, GameKind game);

}  // namespace kav34
