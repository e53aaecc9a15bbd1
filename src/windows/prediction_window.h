// The prediction window: five proposed numbers after a blinking display,
// records of them per mode, and the hand-over of a row to the same-number
// search. Form5 (Numbers3) and Form11 (Numbers4) share this implementation;
// PredictionTwin holds what differs between them.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/state.h"
#include "predict/prediction.h"
#include "predict/records.h"
#include "ui/forms/runtime.h"
#include "windows/draw_follower.h"
#include "windows/window_names.h"

namespace kav34 {

class Windows;

struct PredictionTwin {
  GameKind game;
  const char* form_name;
  int width;
  forms::Colour back;
  forms::Colour box_back;  // also the normal back colour of the first boxes
  const char* game_name;   // "Numbers3" / "Numbers4"
  // Control names that differ between the twins.
  const char* game_name_label;
  const char* title_label;
  std::array<const char*, 5> row_captions;
  int first_box_label;  // row 1's first digit box is "Label9" / "Label7"
  const char* search_caption;
  const char* first_draw_label;
  const char* last_draw_label;
  const char* record_caption;
  const char* record_count;
  const char* record_status;
  // Places and behaviour that differ.
  int title_left;
  int caption_left;
  std::array<int, 4> box_lefts;
  int large_change;
  forms::Colour every_draw_count_colour;  // record count after an every-draw record
  bool place_timer_at_design;
  // The game's window that opening the prediction closes.
  const char* check_window;
};

extern const PredictionTwin kForm5Twin;
extern const PredictionTwin kForm11Twin;

class PredictionWindow : public forms::Form, public DrawFollower {
 public:
  PredictionWindow(Windows& windows, const PredictionTwin& twin);

  GameKind Game() const { return twin_.game; }
  PredictMode Mode() const {
    return ui_.ten_draw_option.Value() ? PredictMode::TenDraw : PredictMode::EveryDraw;
  }
  // The last draw of the search range: the count, or the ten-base.
  int LastDraw() const;

  void Form_Load() override;
  // Draws of its game stored while it is shown: in every-draw mode the
  // search range ends at the new last draw, and a prediction on show is
  // made again for the draw after it, without the blinking (the ten-draw
  // mode ends at the ten-base fixed at start-up).
  void DrawStored(const StoredDraws& stored) override;
  // The window manager's close (× or Alt+F4): as the menu button closes it.
  void Form_CloseRequested() override;
  // Shows the window at a place in every-draw mode with the search count
  // as last used (10 when there is none), the place timer running.
  void ShowAt(int left, int top);
  void StopPlaceTimer() { ui_.place_timer.SetEnabled(false); }

 private:
  // The controls: role name, stored name (Numbers3 / Numbers4 where they
  // differ), what it is for.
  struct ControlTable {
    forms::Form* form;
    const PredictionTwin& twin;
    // Label1 / Label5: "Numbers3" / "Numbers4"
    forms::Label game_label{form, twin.game_name_label};
    forms::Label title_label{form, twin.title_label};  // Label2 / Label1: "番号予想"
    // Made by the constructor, row by row: the row captions "第　一" ...
    // (Label3, Label4, Label6, Label7, Label8 / Label2, Label3, Label4,
    // Label29, Label30) and the digit boxes (Label9 ... Label23 / Label7 ...
    // Label26), five rows of D boxes; a row's first box hands the row to the
    // search window.
    std::vector<std::unique_ptr<forms::Label>> row_captions{};
    std::vector<std::unique_ptr<forms::Label>> digit_boxes{};
    forms::Frame mode_frame{form, "Frame1"};                              // "予想選択"
    forms::OptionButton every_draw_option{form, "Option1", &mode_frame};  // "毎回予想"
    forms::OptionButton ten_draw_option{form, "Option2", &mode_frame};    // "十回予想"
    // Label5 / Label6: "サーチ数"
    forms::Label search_count_caption{form, twin.search_caption, &mode_frame};
    forms::TextBox search_count_box{form, "Text1", &mode_frame};  // how many draws back are read
    forms::ScrollBar search_count_scroll{form, "VScroll1", true, &mode_frame};  // sets the count
    // Label24 / Label27: the first draw read
    forms::Label first_draw_label{form, twin.first_draw_label, &mode_frame};
    // Label25 / Label28: the last draw read
    forms::Label last_draw_label{form, twin.last_draw_label, &mode_frame};
    forms::CommandButton predict_button{form, "Command1"};     // computes five rows
    forms::CommandButton record_button{form, "Command2"};      // stores the rows in the mode's list
    forms::Label record_caption{form, twin.record_caption};    // Label26 / Label32: "記録番号"
    forms::Label record_count_label{form, twin.record_count};  // Label27 / Label31: records kept
    // Label28 / Label33: "OK", "同番" …: what became of the last record
    forms::Label record_status_label{form, twin.record_status};
    forms::Timer place_timer{form, "Timer1"};  // stores the place in its layout slot
    forms::Timer blink_timer{form, "Timer2"};  // blinks the rows while predicting

    // The digit box of a row (0-4) and position (0 to D-1).
    forms::Label& digit_box(int row, int position) {
      return *digit_boxes[static_cast<size_t>(row * Digits(twin.game) + position)];
    }
  };
  friend struct ControlsAccess;

  int D() const { return Digits(twin_.game); }
  forms::Label& Box(int row, int position) { return ui_.digit_box(row, position); }
  void ClearBoxes();
  // The rows of rows_ in the digit boxes.
  void ShowRows();
  void ShowRecordCount(PredictMode mode, forms::Colour colour);
  void ReadList(PredictMode mode);
  bool OuterBoxesVisible() const;
  void SetOuterBoxesVisible(bool visible);

  void SelectMode(PredictMode mode);
  void OnSearchCountScroll();
  void OnPredictClicked();
  void OnBlinkTimer();
  void OnRecordClicked();
  void Transfer(int row);
  void Highlight(int row);  // -1: the pointer is over the background
  void OnPlaceTimer();

  ControlTable ui_;
  Windows& windows_;
  SharedState& s_;
  const PredictionTwin& twin_;
  std::array<RecordList, 2> lists_;
  PredictionRows rows_;
  int blink_counter_ = 0;
};

class Form5 : public PredictionWindow {
 public:
  static constexpr const char* kName = window_name::kPrediction3;
  explicit Form5(Windows& w) : PredictionWindow(w, kForm5Twin) {}
};

class Form11 : public PredictionWindow {
 public:
  static constexpr const char* kName = window_name::kPrediction4;
  explicit Form11(Windows& w) : PredictionWindow(w, kForm11Twin) {}
};

PredictionWindow* FindPrediction(const Windows& windows, GameKind game);

}  // namespace kav34
