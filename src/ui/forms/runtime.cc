/*
 * Implements the runtime behind forms: a timer scheduler on a virtual clock, screen clamping of
 * window corners, form property setters and the application's registry of loaded forms, focus and
 * questions. Each setter compares against the stored value first and calls Changed only on a real
 * change, and Changed forwards to the application's view if one is set. Loaded and Unloading keep
 * forms_ and focused_ in step with form lifetimes, so they must be called around each form's life.
 * Questions go to the view first, then to the test answerers.
 */
#include "ui/forms/runtime.h"

#include <algorithm>

#include "core/text.h"

namespace kav34::forms {

void Scheduler::Add(Timer* t) {
  timers_.push_back(t);
  // The first due time counts from the current clock: a timer added at 500 with interval 100 is
  // due at 600.
  Restart(t);
}

void Scheduler::Remove(Timer* t) { std::erase(timers_, t); }

void Scheduler::Restart(Timer* t) { t->next_due = now_ + t->Interval(); }

long long Scheduler::UntilNextTick() const {
  long long best = -1;
  for (const Timer* t : timers_) {
    if (!t->Enabled() || t->Interval() <= 0) continue;
    // An overdue timer reports a wait of 0, never a negative one.
    long long wait = std::max(0LL, t->next_due - now_);
    if (best < 0 || wait < best) best = wait;
  }
  return best;
}

void Scheduler::Advance(long long ms) {
  // A negative step counts as 0, so the clock never runs backwards.
  const long long target = now_ + std::max(0LL, ms);
  for (;;) {
    // The earliest due timer; among equals the one created first.
    Timer* next = nullptr;
    // Timers are searched again after each tick, so a handler that disables, removes or adds
    // timers changes which one fires next.
    for (Timer* t : timers_) {
      if (!t->Enabled() || t->Interval() <= 0 || t->next_due > target) continue;
      if (next == nullptr || t->next_due < next->next_due) next = t;
    }
    if (next == nullptr) break;
    now_ = next->next_due;
    // The next due time counts from the due time, not from when the handler ends, so ticks do not
    // drift: interval 100 and Advance(250) from 0 fire at 100 and 200, leaving next_due at 300.
    next->next_due = now_ + next->Interval();
    // The handler may unload the timer's form, so nothing of it is touched after.
    if (next->Tick) next->Tick();
  }
  now_ = target;
}

Corner Screen::KeepInside(Corner wanted, int outer_width, int outer_height) const {
  if (!available) return wanted;
  const Area& area = *available;
  // The far edge first, then the near one: the top-left corner wins.
  auto fit = [](int at, int size, int start, int end) {
    // Area 0..1000 and size 300 at 900 give max(0, min(900, 700)) = 700; size 1200 at 500 gives
    // max(0, -200) = 0.
    return std::max(start, std::min(at, end - size));
  };
  return Corner{fit(wanted.left, outer_width, area.left, area.Right()),
                fit(wanted.top, outer_height, area.top, area.Bottom())};
}

Form::Form(Application& app, std::string name) : app_(app), name_(std::move(name)) {}

Form::~Form() = default;

void Form::Changed(Control* control, Prop p) {
  if (View* v = app_.GetView()) v->Changed(*this, control, p);
}

void Form::SetCaption(const std::string& c) {
  if (caption_ == c) return;
  caption_ = c;
  Changed(nullptr, Prop::kText);
}

int Form::OuterWidth() const {
  const FrameExtents& frame = app_.GetScreen().frame;
  // Without a view's frame facts the extents are 0 and the outer width equals the inside.
  return frame.left + width_ + frame.right;
}

int Form::OuterHeight() const {
  const FrameExtents& frame = app_.GetScreen().frame;
  return frame.top + height_ + frame.bottom;
}

void Form::Move(int left, int top) {
  const Corner corner = app_.GetScreen().KeepInside({left, top}, OuterWidth(), OuterHeight());
  // A request clamped back to the current corner sends no change.
  if (corner.left == left_ && corner.top == top_) return;
  left_ = corner.left;
  top_ = corner.top;
  Changed(nullptr, Prop::kGeometry);
}

void Form::Resize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  // A window that grows past the edge of the screen moves back into it.
  const Corner corner = app_.GetScreen().KeepInside({left_, top_}, OuterWidth(), OuterHeight());
  left_ = corner.left;
  top_ = corner.top;
  Changed(nullptr, Prop::kGeometry);
}

void Form::SetBackColor(Colour c) {
  if (back_ == c) return;
  back_ = c;
  Changed(nullptr, Prop::kBackColor);
}

void Form::SetPointer(MousePointer p) {
  if (pointer_ == p) return;
  pointer_ = p;
  Changed(nullptr, Prop::kMousePointer);
}

void Form::Show() {
  if (!visible_) {
    // Only a hidden form goes through the opening rule; a minimised one comes back where it was.
    const Corner corner = app_.OpeningPlace(*this, Corner{left_, top_});
    if (corner.left != left_ || corner.top != top_) {
      left_ = corner.left;
      top_ = corner.top;
      Changed(nullptr, Prop::kGeometry);
    }
  }
  if (!visible_ || minimised_) {
    visible_ = true;
    minimised_ = false;
    Changed(nullptr, Prop::kVisible);
  }
}

void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  minimised_ = false;
  Changed(nullptr, Prop::kVisible);
}

Control* Form::FindControl(const std::string& name) const {
  for (Control* c : controls_) {
    if (c->Name() == name) return c;
  }
  return nullptr;
}

void Form::RemoveControl(Control* c) {
  std::erase(controls_, c);
  // Clearing these stops ActiveControl and UserEscape from reaching the removed control.
  if (active_ == c) active_ = nullptr;
  if (cancel_button_ == c) cancel_button_ = nullptr;
}

bool Form::UserEscape() {
  if (cancel_button_ == nullptr || !cancel_button_->Reachable()) return false;
  cancel_button_->UserClick();
  return true;
}

void Application::SetGlobalPointer(MousePointer p) {
  if (global_pointer_ == p) return;
  global_pointer_ = p;
  if (view_ != nullptr) view_->GlobalPointerChanged(p);
}

Form* Application::FindForm(const std::string& name) const {
  for (Form* f : forms_) {
    if (f->Name() == name) return f;
  }
  return nullptr;
}

void Application::Loaded(Form& form) {
  forms_.push_back(&form);
  if (view_ != nullptr) view_->FormLoaded(form);
}

void Application::Unloading(Form& form) {
  // Focus is dropped before the view hears of the unload, so the view never sees focus inside a
  // form it is removing.
  if (focused_ != nullptr && &focused_->Owner() == &form) {
    focused_ = nullptr;
    if (view_ != nullptr) view_->FocusChanged(nullptr);
  }
  if (view_ != nullptr) view_->FormUnloading(form);
  std::erase(forms_, &form);
}

void Application::ShowBalloon(Control& control, const std::string& text) {
  last_balloon_ = text;
  if (view_ != nullptr) view_->Balloon(control, text);
}

bool Application::AskYesNo(Form& owner, const std::string& text) {
  ++asking_;
  std::optional<bool> answer;
  if (view_ != nullptr) answer = view_->AskYesNo(owner, text);
  // An answer from the view wins; only when it gives nothing does the answerer decide, and without
  // one the answer is false.
  if (!answer) answer = answerer_ ? answerer_(text) : false;
  --asking_;
  return *answer;
}

std::optional<std::string> Application::AskSaveFile(Form& owner, const std::string& title,
                                                    const std::string& suggested) {
  ++asking_;
  std::optional<std::string> path;
  if (view_ != nullptr) path = view_->AskSaveFile(owner, title, suggested);
  if (!path && file_answerer_) path = file_answerer_(suggested);
  --asking_;
  // An empty path from either source means the user cancelled and becomes nothing.
  if (path && path->empty()) path.reset();
  return path;
}

void Application::FocusOn(Control* c) {
  // The form's active control is updated even when the focus does not change.
  if (c != nullptr) c->Owner().SetActive(c);
  if (focused_ == c) return;
  focused_ = c;
  if (auto* box = dynamic_cast<TextBox*>(c);
      box != nullptr && box->MaxLength() > 0 && Len(box->GetText()) >= box->MaxLength()) {
    box->UserSelect(0, Len(box->GetText()));
  }
  if (view_ != nullptr) view_->FocusChanged(c);
}

}  // namespace kav34::forms
