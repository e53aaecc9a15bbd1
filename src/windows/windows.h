// The registry of every window. A window that is not loaded does not exist:
// loading constructs it in its design state, unloading discards it. Windows
// reach each other only through here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/state.h"
#include "ui/forms/runtime.h"
#include "windows/draw_follower.h"
#include "windows/ledger_book.h"
#include "windows/placement.h"
#include "windows/results_update.h"
#include "windows/window_names.h"

namespace kav34 {

class Windows {
 public:
  Windows(forms::Application& app, SharedState& state);
  ~Windows();
  Windows(const Windows&) = delete;
  Windows& operator=(const Windows&) = delete;

  forms::Application& App() const { return app_; }
  SharedState& State() const { return state_; }
  // The purchase ledger, one for every window of the run.
  LedgerBook& Book() { return book_; }
  // The results update, one for every window of the run.
  ResultsUpdate& Update() { return update_; }

  // The loaded window of type W (each window class names itself in kName).
  template <class W>
  W* Find() const {
    return dynamic_cast<W*>(FindByName(W::kName));
  }
  // Loads W unless it is loaded already; runs its Form_Load.
  template <class W>
  W& Load() {
    if (W* w = Find<W>()) return *w;
    auto owned = std::make_unique<W>(*this);
    W& window = *owned;
    Adopt(std::move(owned));
    return window;
  }
  // The game's twin of a window (W3 for Numbers3, W4 for Numbers4) as the
  // class the twins share.
  template <class Base, class W3, class W4>
  Base* FindTwin(GameKind game) const {
    if (game == GameKind::Numbers3) return Find<W3>();
    return Find<W4>();
  }
  template <class Base, class W3, class W4>
  Base& LoadTwin(GameKind game) {
    if (game == GameKind::Numbers3) return Load<W3>();
    return Load<W4>();
  }
  // Loaded and on the screen (shown and not minimised by the user).
  bool Shown(const std::string& name) const;
  template <class W>
  bool Shown() const {
    return Shown(W::kName);
  }
  forms::Form* FindByName(const std::string& name) const;
  // The main window, for windows that place themselves by it.
  const forms::Form* MainForm() const { return FindByName(window_name::kMain); }
  // Runs Form_Unload and takes the window off the screen. The object lives
  // on until CollectUnloaded, so a handler may unload its own window.
  void Unload(const std::string& name);
  template <class W>
  void Unload() {
    Unload(W::kName);
  }
  // Shows again every window the user has minimised.
  void RestoreMinimised();
  // Unloads every loaded window except the ones named.
  void UnloadAllExcept(const std::vector<std::string>& keep);
  // Destroys the windows unloaded since the last call (not while a
  // question is open: its handler is still running).
  void CollectUnloaded();

  // Where faults go besides the window that shows them: the desktop
  // program prints them to stderr, where a label cut short or a window
  // already gone cannot lose them. Every start-up and save fault passes here.
  void SetFaultLog(std::function<void(const std::string&)> log) { fault_log_ = std::move(log); }
  void LogFault(const std::string& message) const {
    if (fault_log_) fault_log_(message);
  }

  // Where the Numbers4 payout list stands while it is not loaded: the
  // Numbers4 game button sets it, the same-number search places itself by it.
  void SetHiddenPayoutListPlace(Place place) { hidden_payout_list_ = place; }
  Place HiddenPayoutListPlace() const { return hidden_payout_list_; }

  // The program ends once the current event is done.
  void RequestQuit() { quit_requested_ = true; }
  bool QuitRequested() const { return quit_requested_; }

 private:
  void Adopt(std::unique_ptr<forms::Form> form);
  // Draws stored in the shared state: the ledger checks them, then every
  // loaded window that follows draws is told, in the order they loaded.
  void DrawStored(const StoredDraws& stored);

  forms::Application& app_;
  SharedState& state_;
  LedgerBook book_;
  ResultsUpdate update_;
  std::vector<std::unique_ptr<forms::Form>> loaded_;
  std::vector<std::unique_ptr<forms::Form>> unloaded_;
  bool quit_requested_ = false;
  std::function<void(const std::string&)> fault_log_;
  int follower_key_ = 0;
  Place hidden_payout_list_;
};

}  // namespace kav34
