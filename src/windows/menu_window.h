// The game menu: six buttons for the analysis windows and the entry frame
// where new results are typed in and stored ones corrected. Form2
// (Numbers3) and Form8 (Numbers4) share this implementation; MenuTwin holds
// what differs between them.
#pragma once

#include <array>
#include <string>

#include "core/state.h"
#include "ui/forms/runtime.h"
#include "windows/draw_follower.h"
#include "windows/entry_frame.h"
#include "windows/menu_actions.h"
#include "windows/window_names.h"

namespace kav34 {

class Windows;

struct MenuTwin {
  GameKind game;
  const char* form_name;
  forms::Colour back;
  int width;
  const char* caption;
  const char* title;
  int timer_ms;
  const char* frame_caption;
  const char* draw_range_lead;    // before the range of stored draws
  const char* new_draw_prefix;    // status line after a new draw
  const char* correction_status;  // status line while the payout list loads a correction
  const char* closing_status;     // status line prefix when the payout list ends one
  // Stored names of the six analysis buttons: they differ between the twins.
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

class GameMenu : public forms::Form, public DrawFollower, public MenuButtons, public EntryFrame {
 public:
  GameMenu(Windows& windows, const MenuTwin& twin);

  GameKind Game() const override { return twin_.game; }
  Windows& Registry() const override { return windows_; }
  SharedState& State() const override { return s_; }
  forms::Form& Window() override { return *this; }
  const forms::Form& Window() const override { return *this; }
  const MenuTwin& Twin() const { return twin_; }

  void Form_Load() override;
  // The window manager's close (× or Alt+F4): as the game's button on the main window.
  void Form_CloseRequested() override;

  // Called by the main window's game button when it opens this menu: the
  // entry frame ready for the next draw, the range of stored draws shown.
  void PrepareEntryFrame();
  // The digit count table hands the focus back to the payout button.
  void FocusPayoutButton() override { ui_.payout_button.SetFocus(); }
  void ShowLastDraw();
  // Shows the unsaved mark while the game has draws that are not in its
  // history file yet.
  void ShowSaveState();

  // The entry frame as the payout list drives it.
  void LoadDrawForCorrection(int draw) override;
  void LeaveCorrection(EntryStatus status) override;
  void ShowNextDrawToEnter(bool blue_draw_box, EntryStatus status) override;
  void ShowPayoutSuffix() override { ui_.payout_suffix.SetVisible(true); }
  std::string DrawBoxText() const override { return ui_.draw_box.GetText(); }

  // Handlers of the entry frame.
  void EnterEntryMode();
  void LoadCorrection();
  void CheckWinningNumber();
  void WinningNumberEnter();
  void CommitEntry();
  void EndEntry();
  void CancelEntry();
  void OnDrawBoxMouseDown();
  void OnNumberBoxMouseDown();
  void OnPlaceTimer();
  bool InEntryMode() const override { return !ui_.enter_button.Enabled(); }

 protected:
  Windows& windows_;
  SharedState& s_;

 private:
  // The controls: role name, stored name (layouts, replay scripts and
  // golden stories name them by it), what it is for.
  struct ControlTable {
    forms::Form* form;
    const MenuTwin& twin;
    forms::Label title_label{form, "Label4"};  // "Ｎumbers３メニュー"
    forms::LineShape divider{form, "Line1", 1560, 0, 1560, 3255, true};  // buttons | entry frame
    // The analysis buttons (Numbers3 / Numbers4 names).
    forms::CommandButton appearance_button{form, twin.appearance_button};    // Command1 / Command1
    forms::CommandButton digit_count_button{form, twin.digit_count_button};  // Command4 / Command5
    forms::CommandButton payout_button{form, twin.payout_button};            // Command2 / Command10
    forms::CommandButton search_button{form, twin.search_button};            // Command9 / Command9
    forms::CommandButton prediction_button{form, twin.prediction_button};    // Command3 / Command4
    forms::CommandButton pair_button{form, twin.pair_button};                // Command5 / Command2
    forms::TextBox draw_range{form, "Text4"};                   // " 1 - 6012 回": the stored draws
    forms::Frame entry_frame{form, "Frame1"};                   // where results are entered
    forms::Label draw_caption{form, "Label1", &entry_frame};    // "抽選回"
    forms::Label number_caption{form, "Label2", &entry_frame};  // "当番号"
    forms::Label payout_caption{form, "Label3", &entry_frame};  // "配当金"
    forms::TextBox draw_box{form, "Text1", &entry_frame};       // the draw; Enter: correct it
    forms::TextBox number_box{form, "Text2", &entry_frame};     // the winning number
    forms::TextBox payout_box{form, "Text3", &entry_frame};  // the payout in hundreds; Enter stores
    forms::Label payout_suffix{form, "Label8", &entry_frame};           // "00" after the payout box
    forms::Label yen_label{form, "Label10", &entry_frame};              // "円"
    forms::Label last_draw{form, "Label5", &entry_frame};               // the last stored draw
    forms::Label last_number{form, "Label6", &entry_frame};             // its winning number
    forms::Label last_payout{form, "Label7", &entry_frame};             // its payout
    forms::Label entry_status{form, "Label11", &entry_frame};           // stamp, hint or failure
    forms::Label unsaved_mark{form, "UnsavedMark", &entry_frame};       // kUnsavedMark
    forms::CommandButton enter_button{form, "Command8", &entry_frame};  // "入 力": entry mode
    forms::CommandButton end_entry_button{form, "Command6", &entry_frame};  // "入力終": save
    forms::CommandButton cancel_button{form, "Command7", &entry_frame};     // "取 消"
    forms::Label ledger_notice{form, "LedgerNotice", &entry_frame};  // the ledger's check of a draw
    forms::Timer place_timer{form, "Timer1"};  // stores the place in its layout slot
  };
  friend struct ControlsAccess;  // tests type and press as a user does

  int Count() const;
  std::array<forms::TextBox*, 3> EntryBoxes() {
    return {&ui_.draw_box, &ui_.number_box, &ui_.payout_box};
  }
  std::array<forms::Label*, 3> LastDrawLabels() {
    return {&ui_.last_draw, &ui_.last_number, &ui_.last_payout};
  }
  std::string& StampLine();
  void SetDirty();
  // Back to the plain look of the boxes (after a correction or a cancel).
  void ResetBoxColours();
  void ShowStatus(EntryStatus status);
  void ShowFailure(const std::string& message);
  // Says beside the box why what was typed there is not taken.
  void Refuse(forms::TextBox& box, const std::string& why);
  std::string NumberRule() const;
  // Asks whether draw `draw` may leave the draws before it empty.
  bool ConfirmGap(int draw);
  void OnAnalysisButtonClicked(void (*toggle)(MenuButtons&));
  // Draws of this game were entered, corrected or updated: says below the
  // buttons what the purchase ledger's check of them came to; draws added
  // elsewhere (an update, an import) move the entry frame on as a typed one
  // does.
  void DrawStored(const StoredDraws& stored) override;
  // The entry frame after draws were added by anything but its own Enter:
  // the next draw proposed (unless the user typed another draw number), the
  // last draw and the range of stored draws shown anew.
  void FollowAddedDraws(int count_before);
  void ShowDrawRange();

  ControlTable ui_;
  const MenuTwin& twin_;
  // The menu is storing a typed draw: it shows the draw itself.
  bool storing_ = false;
};

class Form2 : public GameMenu {
 public:
  static constexpr const char* kName = window_name::kMenu3;
  explicit Form2(Windows& w) : GameMenu(w, kForm2Twin) {}
};

class Form8 : public GameMenu {
 public:
  static constexpr const char* kName = window_name::kMenu4;
  explicit Form8(Windows& w);

 private:
  // Beyond the controls of every menu (tests reach them through OwnUi): a
  // button below the visible area, reached by keyboard only, that opens the
  // payout list at its stored place.
  struct OwnControlTable {
    forms::Form* form;
    forms::CommandButton stored_payout_button{form, "Command3"};  // "配 当 金": the payout list
  };
  friend struct ControlsAccess;

  OwnControlTable own_ui_;
};

// The menu of a game when it is loaded.
GameMenu* FindMenu(const Windows& windows, GameKind game);

}  // namespace kav34
