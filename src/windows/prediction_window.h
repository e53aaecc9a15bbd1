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

namespace kav34 {

class Windows;

struct PredictionTwin {
  GameKind game;
  const char* form_name;
  int width;
  forms::Colour back;
  forms::Colour box_back;  // also the normal back colour of the first boxes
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
  bool timer1_at_design;
};

extern const PredictionTwin kForm5Twin;
extern const PredictionTwin kForm11Twin;

class PredictionWindow : public forms::Form {
 public:
  PredictionWindow(Windows& windows, const PredictionTwin& twin);

  GameKind Game() const { return twin_.game; }
  PredictMode Mode() const {
    return Option2.Value() ? PredictMode::TenDraw : PredictMode::EveryDraw;
  }
  // The last draw of the search range: the count, or the ten-base.
  int LastDraw() const;
  // The digit box of a row (0-4) and position (0 to D-1).
  forms::Label& Box(int row, int position) { return *boxes_[row * D() + position]; }

  void Form_Load() override;
  void SelectMode(PredictMode mode);
  void VScroll1_Change();
  void Command1_Click();
  void Timer2_Timer();
  void Command2_Click();
  void Transfer(int row);
  void Highlight(int row);  // -1: the pointer is over the background
  void Timer1_Timer();

  forms::Label GameName, Title;
  std::vector<std::unique_ptr<forms::Label>> RowCaptions;
  forms::Frame Frame1;
  forms::OptionButton Option1, Option2;
  forms::Label SearchCaption;
  forms::TextBox Text1;
  forms::ScrollBar VScroll1;
  forms::Label FirstDraw, LastDrawLabel;
  forms::CommandButton Command1, Command2;
  forms::Label RecordCaption, RecordCount, RecordStatus;
  forms::Timer Timer1, Timer2;

 private:
  int D() const { return Digits(twin_.game); }
  void ClearBoxes();
  void ShowRecordCount(PredictMode mode, forms::Colour colour);
  void ReadList(PredictMode mode);
  bool OuterBoxesVisible() const;
  void SetOuterBoxesVisible(bool visible);

  Windows& windows_;
  SharedState& s_;
  const PredictionTwin& twin_;
  std::vector<std::unique_ptr<forms::Label>> boxes_;
  std::array<RecordList, 2> lists_;
  PredictionRows rows_;
  int blink_counter_ = 0;
};

class Form5 : public PredictionWindow {
 public:
  static constexpr char kName[] = "Form5";
  explicit Form5(Windows& w) : PredictionWindow(w, kForm5Twin) {}
};

class Form11 : public PredictionWindow {
 public:
  static constexpr char kName[] = "Form11";
  explicit Form11(Windows& w) : PredictionWindow(w, kForm11Twin) {}
};

PredictionWindow* FindPrediction(const Windows& windows, GameKind game);

}  // namespace kav34
