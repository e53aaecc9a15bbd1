// One binding per kind of control: it builds the control's widget, wires the
// widget's signals to the model and shows the model's properties in the
// widget. QtView keeps the bindings and does what every control shares
// (geometry, colours, focus, the pointer, the event dispatch); whatever one
// kind does differently lives in that kind's binding.
#pragma once

#include <QPoint>
#include <functional>
#include <memory>
#include <optional>

#include "ui/forms/controls.h"

class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class QObject;
class QWidget;

namespace kav34::qt {

class Binding;

// What a binding needs of the view that keeps it.
class BindingHost {
 public:
  // Hands one user input to the model: `action` runs if `source` still
  // stands for a control once the clock has caught up (a timer may have
  // unloaded its form in the meantime, and its bindings with it).
  virtual void Deliver(QObject* source, const std::function<void()>& action) = 0;
  // Watches `part` of a binding's widget (a list's viewport) as the
  // binding's own.
  virtual void Watch(QObject* part, Binding& binding) = 0;
  // Runs `apply` as the model's state being applied, not as user input.
  virtual void Quietly(const std::function<void()>& apply) = 0;
  // The receiver of the widgets' signals: the connections end with it.
  virtual QObject* Receiver() = 0;

 protected:
  ~BindingHost() = default;
};

class Binding {
 public:
  virtual ~Binding() = default;
  Binding(const Binding&) = delete;
  Binding& operator=(const Binding&) = delete;

  virtual forms::Control& Model() const = 0;
  virtual QWidget* Widget() const = 0;

  // Showing the model's properties. The view calls these as the
  // properties change, inside a signal blocker.
  virtual void Place();
  virtual void ShowFont();
  virtual void ShowText() {}
  virtual void ShowPicture() {}
  virtual void ShowToolTip();
  // The pointer over the control when the model sets none.
  virtual void ShowDefaultCursor();
  // A property only some kinds have (the caret, lines, values, the grid).
  virtual void Show(forms::Prop) {}
  // Whether the widget paints its back colour over what lies under it.
  virtual bool FillsBackground() const { return true; }

  // The mouse. A passive control does nothing with the mouse itself: its
  // presses belong to the model alone and must not fall through to the
  // frame under it.
  virtual bool Passive() const { return false; }
  // Whether a press, release or double click stays away from the widget.
  virtual bool KeepsMouse(const QMouseEvent&) const { return Passive(); }
  // A press the widget answers in its own way: whether the widget must not
  // see it; nothing for the model's plain MouseDown (and the Click of its
  // release).
  virtual std::optional<bool> OwnPress(QObject* /*watched*/, QPoint /*at*/, int /*button*/) {
    return std::nullopt;
  }
  // Whether a full left click on the widget raises the model's Click.
  virtual bool ClicksOnRelease() const { return true; }

  // Keys and composed text typed into the widget: whether they were taken.
  virtual bool OnKey(const QKeyEvent&) { return false; }
  virtual bool OnInputMethod(const QInputMethodEvent&) { return false; }
  // The widget moved to a screen of another pixel ratio.
  virtual void ScreenChanged() {}

 protected:
  explicit Binding(BindingHost& host) : host_(host) {}
  // Hands `action` to the model as user input on this control.
  void Send(const std::function<void()>& action) const;

  BindingHost& host_;
};

// A binding for one model class and one widget class.
template <class M, class W>
class BindingOf : public Binding {
 public:
  using ModelType = M;

  forms::Control& Model() const override { return model_; }
  QWidget* Widget() const override { return widget_; }

 protected:
  BindingOf(BindingHost& host, M& model, W* widget)
      : Binding(host), model_(model), widget_(widget) {}

  // A callback for the widget: `action` runs on the model as user input.
  // The widget outlives its binding until Qt deletes it, so only the host,
  // which knows whether the binding is still there, runs `action`.
  template <class... Args, class F>
  std::function<void(Args...)> Input(F action) const {
    return [host = &host_, source = widget_, action](Args... args) {
      host->Deliver(source, [&action, args...] { action(args...); });
    };
  }

  M& model_;
  W* widget_;
};

// The binding of `control`, its widget built in `parent` (nothing for a
// timer, which has no widget).
std::unique_ptr<Binding> Bind(BindingHost& host, forms::Control& control, QWidget* parent);

}  // namespace kav34::qt
