// The help window: the help text file shown as a scrolling list.
#pragma once

#include "core/state.h"
#include "ui/forms/runtime.h"

namespace kav34 {

class Windows;

class Form14 : public forms::Form {
 public:
  static constexpr char kName[] = "Form14";
  explicit Form14(Windows& windows);

  void Form_Load() override;
  void Timer1_Timer();

  forms::Label Label6;
  forms::ListBox List1;
  forms::Timer Timer1;

 private:
  SharedState& s_;
};

}  // namespace kav34
