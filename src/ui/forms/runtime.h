// Forms and the application object that holds the services every window
// uses: beep, clock, random source, program launcher, screen size, timers,
// focus and the view.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/services.h"
#include "ui/forms/controls.h"

namespace kav34::forms {

// Told about every form that loads or unloads and every property change.
class View {
 public:
  virtual ~View() = default;
  virtual void FormLoaded(Form& form) = 0;
  virtual void FormUnloading(Form& form) = 0;
  // control is nullptr for a property of the form itself.
  virtual void Changed(Form& form, Control* control, Prop prop) = 0;
  virtual void FocusChanged(Control* control) = 0;
  virtual void GlobalPointerChanged(MousePointer pointer) = 0;
  // A short note beside a control (why a key or an entry was refused).
  virtual void Balloon(Control& /*control*/, const std::string& /*text*/) {}
  // A question with はい and いいえ over the form; nothing when the view
  // cannot ask.
  virtual std::optional<bool> AskYesNo(Form& /*owner*/, const std::string& /*text*/) {
    return std::nullopt;
  }
  // Asks where to save a file (the view's file chooser): the path, an empty
  // text when the user cancelled, nothing when the view cannot ask.
  virtual std::optional<std::string> AskSaveFile(Form& /*owner*/, const std::string& /*title*/,
                                                 const std::string& /*suggested*/) {
    return std::nullopt;
  }
};

class Beeper {
 public:
  virtual ~Beeper() = default;
  virtual void Beep() = 0;
};

class CountingBeeper : public Beeper {
 public:
  void Beep() override { ++count; }
  int count = 0;
};

// Runs timers on a virtual clock: Advance(ms) fires every due tick in time
// order. Tests and the replay tool advance it by hand; the desktop program
// advances it with the real time that has passed.
class Scheduler {
 public:
  long long Now() const { return now_; }
  void Advance(long long ms);
  // Milliseconds until the next tick, or -1 when no timer runs.
  long long UntilNextTick() const;

  void Add(Timer* t);
  void Remove(Timer* t);
  void Restart(Timer* t);

 private:
  long long now_ = 0;
  std::vector<Timer*> timers_;
};

// A rectangle on the screen, in twips.
struct Area {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int Right() const { return left + width; }
  int Bottom() const { return top + height; }
};

// What the window manager draws around a window's inside (title bar and
// borders), in twips.
struct FrameExtents {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// A window's top-left corner, in twips.
struct Corner {
  int left = 0;
  int top = 0;
};

// The screen as the view knows it. Without a view's facts (tests, the
// replay tool) there is no available area and no frame: every window goes
// where the program puts it and measures as its inside.
struct Screen {
  int width = 19200;  // twips
  int height = 15360;
  // Where windows may go: the screen without panels and docks.
  std::optional<Area> available;
  // Around every window, once the view has seen one on the screen.
  FrameExtents frame;
  static constexpr int kTwipsPerPixel = 15;

  // The corner nearest to `wanted` at which a window of this outer size lies
  // wholly in the available area; a window larger than the area keeps its
  // top-left corner in it.
  Corner KeepInside(Corner wanted, int outer_width, int outer_height) const;
};

class Form {
 public:
  Form(Application& app, std::string name);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  Application& App() const { return app_; }
  const std::string& Name() const { return name_; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& c);
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Move(int left, int top);
  void SetLeft(int v) { Move(v, top_); }
  void SetTop(int v) { Move(left_, v); }
  void Resize(int width, int height);
  void SetWidth(int v) { Resize(v, height_); }
  // The window with the window manager's frame around its inside. Move
  // and Resize keep this outer window in the screen's available area.
  int OuterWidth() const;
  int OuterHeight() const;
  Colour BackColor() const { return back_; }
  void SetBackColor(Colour c);
  MousePointer Pointer() const { return pointer_; }
  void SetPointer(MousePointer p);

  bool Visible() const { return visible_; }
  // Show also brings back a window the user has minimised (where it was);
  // a window that was not visible opens at the application's opening place.
  void Show();
  void Hide();
  // Minimised by the user with the window manager's button: still loaded
  // and visible to the program, but not on the screen until Show.
  bool Minimised() const { return minimised_; }
  // Visible and not minimised: what the user sees.
  bool OnScreen() const { return visible_ && !minimised_; }

  // The control that has (or last had) the focus in this form.
  Control* ActiveControl() const { return active_; }
  // What Enter in a text box outside any frame with a default button does.
  CommandButton* DefaultButton() const { return default_button_; }
  void SetDefaultButton(CommandButton* button) { default_button_ = button; }
  // What Esc does anywhere in the window (see UserEscape).
  CommandButton* CancelButton() const { return cancel_button_; }
  void SetCancelButton(CommandButton* button) { cancel_button_ = button; }
  const std::vector<Control*>& Controls() const { return controls_; }
  Control* FindControl(const std::string& name) const;

  // The pointer moving over the window's background.
  std::function<void()> MouseMove;
  void UserMouseMove() {
    if (visible_ && MouseMove) MouseMove();
  }

  // The window's own load and unload handlers.
  virtual void Form_Load() {}
  virtual void Form_Unload() {}
  // The window manager's close (× or Alt+F4); by default nothing happens.
  virtual void Form_CloseRequested() {}
  // The user brought the window to the front.
  virtual void Form_Activate() {}

  // Reports of the window manager.
  void UserClose() {
    if (visible_) Form_CloseRequested();
  }
  void UserMinimise(bool minimised) { minimised_ = visible_ && minimised; }
  void UserActivate() {
    if (visible_) Form_Activate();
  }
  // The user presses Esc in the window, whatever has the focus (a text box
  // hands its Esc here first): the cancel button is clicked as by the
  // user, if the user could click it now; else nothing happens. Whether
  // the button was clicked (the window may be gone then).
  bool UserEscape();

  // Bookkeeping of the runtime.
  void AddControl(Control* c) { controls_.push_back(c); }
  void RemoveControl(Control* c);
  void SetActive(Control* c) { active_ = c; }
  void Changed(Control* control, Prop p);

 private:
  Application& app_;
  std::string name_;
  std::string caption_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  Colour back_ = kButtonFace;
  MousePointer pointer_ = MousePointer::kDefault;
  bool visible_ = false;
  bool minimised_ = false;
  Control* active_ = nullptr;
  CommandButton* default_button_ = nullptr;
  CommandButton* cancel_button_ = nullptr;
  std::vector<Control*> controls_;
};

class Application {
 public:
  Application(Beeper& beeper, Clock& clock, RandomSource& random, ProgramLauncher& launcher)
      : beeper_(beeper), clock_(clock), random_(random), launcher_(launcher) {}

  void Beep() { beeper_.Beep(); }
  Clock& GetClock() { return clock_; }
  RandomSource& Random() { return random_; }
  ProgramLauncher& Launcher() { return launcher_; }
  Scheduler& Timers() { return scheduler_; }
  Screen& GetScreen() { return screen_; }
  const Screen& GetScreen() const { return screen_; }

  // The mouse pointer over every window (the hourglass during long work).
  MousePointer GlobalPointer() const { return global_pointer_; }
  void SetGlobalPointer(MousePointer p);

  View* GetView() const { return view_; }
  void SetView(View* v) { view_ = v; }

  // Where a window coming onto the screen goes, given where the program put
  // it: the program's placement rule, set once by whoever owns the windows.
  // Without one a window opens where it was put.
  using OpeningRule = std::function<Corner(const Form& window, Corner put)>;
  void SetOpeningRule(OpeningRule rule) { opening_rule_ = std::move(rule); }
  Corner OpeningPlace(const Form& window, Corner put) const {
    return opening_rule_ ? opening_rule_(window, put) : put;
  }

  // Loaded forms in load order.
  const std::vector<Form*>& Forms() const { return forms_; }
  Form* FindForm(const std::string& name) const;
  // Called by whoever creates and destroys forms (the window registry):
  // Load constructs-then-registers and runs Form_Load; Unload runs
  // Form_Unload and unregisters before the form is destroyed.
  void Loaded(Form& form);
  void Unloading(Form& form);

  // Focus: the control that has it, in the active form. A text box that
  // gets the focus full (at its maximum length) has its text selected, so
  // that typing replaces it.
  Control* Focused() const { return focused_; }
  void FocusOn(Control* c);

  // A note beside a control, shown by the view; the last one is kept for
  // the program's tests and stories.
  void ShowBalloon(Control& control, const std::string& text);
  const std::string& LastBalloon() const { return last_balloon_; }
  // Asks the user; without a view that can ask, `answerer` decides (tests
  // and stories), and without one the answer is いいえ: nothing is done
  // that the user did not agree to.
  bool AskYesNo(Form& owner, const std::string& text);
  void SetAnswerer(std::function<bool(const std::string&)> answerer) {
    answerer_ = std::move(answerer);
  }
  // Asks where to save a file: the chosen path, or nothing when the user
  // cancelled. Without a view that can ask, `file_answerer` chooses (tests
  // and stories); without one nothing is saved.
  std::optional<std::string> AskSaveFile(Form& owner, const std::string& title,
                                         const std::string& suggested);
  void SetFileAnswerer(std::function<std::optional<std::string>(const std::string&)> answerer) {
    file_answerer_ = std::move(answerer);
  }
  // A question is open: events still run (the view's question has its own
  // loop), but the handler that asked is waiting on its window.
  bool Asking() const { return asking_ > 0; }

 private:
  Beeper& beeper_;
  Clock& clock_;
  RandomSource& random_;
  ProgramLauncher& launcher_;
  Scheduler scheduler_;
  Screen screen_;
  MousePointer global_pointer_ = MousePointer::kDefault;
  View* view_ = nullptr;
  OpeningRule opening_rule_;
  std::vector<Form*> forms_;
  Control* focused_ = nullptr;
  std::string last_balloon_;
  std::function<bool(const std::string&)> answerer_;
  std::function<std::optional<std::string>(const std::string&)> file_answerer_;
  int asking_ = 0;
};

}  // namespace kav34::forms
