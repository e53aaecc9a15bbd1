// The Qt renderer of the forms runtime. Each loaded form becomes one
// top-level widget and each of its controls one widget, built once when the
// form loads and kept in step with the model from then on. User input goes
// to the model (never straight into a widget's own state); the model's
// changes come back through the View interface.
#pragma once

#include <QImage>
#include <QObject>
#include <functional>
#include <memory>
#include <unordered_map>

#include "ui/forms/runtime.h"
#include "ui/qt/bindings.h"

class QWidget;

namespace kav34::qt {

class FormWindow;

class QtView : public QObject, public forms::View, private BindingHost {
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
  // A control's binding, built with its widget the first time (nullptr for
  // timers).
  Binding* Build(forms::Control& control);
  // The controls of `form` just come into sight (their frames all shown)
  // that have no widget yet, built with every property applied.
  void BuildShown(forms::Form& form);
  Binding* Find(const forms::Control& control) const;
  void ApplyForm(forms::Form& form, forms::Prop prop);
  void Apply(Binding& binding, forms::Prop prop);
  void ApplyColours(Binding& binding);
  // Events of a form's own window: the pointer over its background, the
  // window manager's close, minimise and activation.
  bool OnWindowEvent(QObject* watched, QEvent* event);
  bool OnMouse(QObject* watched, Binding& binding, QEvent* event);

  // BindingHost
  void Deliver(QObject* source, const std::function<void()>& action) override;
  void Watch(QObject* part, Binding& binding) override;
  void Quietly(const std::function<void()>& apply) override;
  QObject* Receiver() override { return this; }

  forms::Application& app_;
  std::unordered_map<const forms::Form*, FormWindow*> windows_;
  std::unordered_map<const forms::Control*, std::unique_ptr<Binding>> bindings_;
  // Every watched object (a list's viewport too) to its control's binding.
  std::unordered_map<const QObject*, Binding*> watched_;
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
