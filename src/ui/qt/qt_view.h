// The Qt renderer of the forms runtime. Each loaded form becomes one
// top-level widget and each of its controls one widget, built once when the
// form loads and kept in step with the model from then on. User input goes
// to the model (never straight into a widget's own state); the model's
// changes come back through the View interface.
#pragma once

#include <QImage>
#include <QObject>
#include <functional>
#include <unordered_map>

#include "ui/forms/runtime.h"

class QWidget;
class QKeyEvent;
class QInputMethodEvent;

class QLabel;

namespace kav34::qt {

class FormWindow;
class ListWidget;

class QtView : public QObject, public forms::View {
 public:
  // Becomes the application's view until destroyed.
  explicit QtView(forms::Application& app);
  ~QtView() override;
  QtView(const QtView&) = delete;
  QtView& operator=(const QtView&) = delete;

  void FormLoaded(forms::Form& form) override;
  void FormUnloading(forms::Form& form) override;
  void Changed(forms::Form& form, forms::Control* control, forms::Prop prop) override;
  void FocusChanged(forms::Control* control) override;
  void GlobalPointerChanged(forms::MousePointer pointer) override;
  void Balloon(forms::Control& control, const std::string& text) override;
  std::optional<bool> AskYesNo(forms::Form& owner, const std::string& text) override;
  std::optional<std::string> AskSaveFile(forms::Form& owner, const std::string& title,
                                         const std::string& suggested) override;

  // The widgets of a loaded form and of its controls (nullptr for timers
  // and for forms that are not loaded).
  QWidget* WindowOf(const forms::Form& form) const;
  QWidget* WidgetOf(const forms::Control& control) const;

  // Run around every user input that reaches the model: `before` brings the
  // model's clock up to date, `after` lets the program react to what the
  // input did. ModelDriver sets these.
  void SetInputHooks(std::function<void()> before, std::function<void()> after);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using Action = std::function<void(forms::Control&)>;

  QWidget* Build(forms::Control& control);
  void Forget(const forms::Form& form);
  void ApplyForm(forms::Form& form, forms::Prop prop);
  void Apply(forms::Control& control, QWidget* widget, forms::Prop prop);
  void ApplyText(forms::Control& control, QWidget* widget);
  // A label's caption, its middle left out when it must (with the whole
  // caption as the tooltip).
  void ShowLabelText(forms::Control& control, QLabel* label);
  // The designed font, or a smaller one where the text would not fit.
  void FitText(forms::Control& control, QWidget* widget);
  // A list's designed font, or a smaller one where its widest lines would
  // not fit.
  void FitList(forms::Control& control, ListWidget* list);
  // Events of a form's own window: the pointer over its background, the
  // window manager's close, minimise and activation.
  bool OnWindowEvent(QObject* watched, QEvent* event);
  void ApplyPicture(forms::Control& control, QWidget* widget);
  void ApplyColours(forms::Control& control, QWidget* widget);
  void ApplyCaret(forms::Control& control, QWidget* widget);
  // Hands one user input to the control shown by `source`, if it still
  // stands for one once the clock has caught up (a timer may have unloaded
  // its form in the meantime).
  void Deliver(QObject* source, const Action& action);
  bool OnMouse(QObject* watched, forms::Control& control, QEvent* event);
  bool OnKey(QObject* watched, QKeyEvent* event);
  void OnInputMethod(QObject* watched, QInputMethodEvent* event);

  forms::Application& app_;
  std::unordered_map<const forms::Form*, FormWindow*> windows_;
  std::unordered_map<const forms::Control*, QWidget*> widgets_;
  // Every watched object (a list's viewport too) to its control.
  std::unordered_map<const QObject*, forms::Control*> controls_;
  std::function<void()> before_input_;
  std::function<void()> after_input_;
  // Set while the model's state is being applied, so the widgets' own
  // reactions (focus events, signals) are not taken for user input.
  bool applying_ = false;
  bool override_cursor_ = false;
  QObject* pressed_ = nullptr;
};

// The form's window as it looks now (for screenshots).
QImage GrabForm(QtView& view, const forms::Form& form);

}  // namespace kav34::qt
