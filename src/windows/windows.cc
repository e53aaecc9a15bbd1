/*
 * Owns every loaded window in load order and moves unloaded ones to a second list until
 * CollectUnloaded destroys them. The constructor subscribes to stored draws and installs the
 * opening-place rule, and the destructor removes both before unloading anything. Unload takes a
 * window out of loaded_ before its Form_Unload runs, so the window can no longer be found by name
 * from then on.
 */
#include "windows/windows.h"

#include <algorithm>

namespace kav34 {

Windows::Windows(forms::Application& app, SharedState& state)
    : app_(app), state_(state), book_(state), update_(state) {
  follower_key_ = state_.Followers.Follow([this](const StoredDraws& d) { DrawStored(d); });
  app_.SetOpeningRule([this](const forms::Form& window, forms::Corner put) {
    return placement::OpeningPlace(*this, window, put);
  });
}

Windows::~Windows() {
  state_.Followers.Unfollow(follower_key_);
  // Unfollowing and clearing the rule first keeps callbacks from reaching a registry being taken
  // apart; windows then unload newest first.
  app_.SetOpeningRule(nullptr);
  while (!loaded_.empty()) Unload(loaded_.back()->Name());
  CollectUnloaded();
}

void Windows::DrawStored(const StoredDraws& stored) {
  book_.CheckEntered(stored);
  // A copy: a window may load or unload another while it is told.
  std::vector<forms::Form*> windows;
  for (const auto& form : loaded_) windows.push_back(form.get());
  for (forms::Form* form : windows) {
    // A window loaded again under the same name is a new object and is skipped too.
    if (FindByName(form->Name()) != form) continue;  // unloaded meanwhile
    if (auto* follower = dynamic_cast<DrawFollower*>(form)) follower->DrawStored(stored);
  }
}

forms::Form* Windows::FindByName(const std::string& name) const {
  for (const auto& form : loaded_) {
    if (form->Name() == name) return form.get();
  }
  return nullptr;
}

bool Windows::Shown(const std::string& name) const {
  forms::Form* form = FindByName(name);
  return form != nullptr && form->OnScreen();
}

void Windows::Adopt(std::unique_ptr<forms::Form> form) {
  forms::Form& f = *form;
  // The window is in loaded_ before Form_Load runs, so Find works from inside it.
  loaded_.push_back(std::move(form));
  app_.Loaded(f);
  f.Form_Load();
}

void Windows::Unload(const std::string& name) {
  auto it = std::find_if(loaded_.begin(), loaded_.end(),
                         [&](const auto& form) { return form->Name() == name; });
  if (it == loaded_.end()) return;
  // Erased before Form_Unload, so during that call the window is no longer found by name.
  std::unique_ptr<forms::Form> form = std::move(*it);
  loaded_.erase(it);
  form->Form_Unload();
  // An unloaded window's timers never tick again, even before it is destroyed.
  for (forms::Control* c : form->Controls()) {
    if (c->Kind() == forms::ControlKind::kTimer) c->SetEnabled(false);
  }
  form->Hide();
  app_.Unloading(*form);
  unloaded_.push_back(std::move(form));
}

void Windows::UnloadAllExcept(const std::vector<std::string>& keep) {
  std::vector<std::string> names;
  for (const auto& form : loaded_) {
    if (std::find(keep.begin(), keep.end(), form->Name()) == keep.end()) {
      names.push_back(form->Name());
    }
  }
  // The names are gathered first, since Unload erases from loaded_ and would spoil the loop.
  for (const std::string& name : names) Unload(name);
}

void Windows::RestoreMinimised() {
  for (const auto& form : loaded_) {
    if (form->Minimised()) form->Show();
  }
}

void Windows::CollectUnloaded() {
  // A handler waiting for an answer may belong to an unloaded window: it is
  // destroyed once the question is over.
  if (app_.Asking()) return;
  unloaded_.clear();
}

}  // namespace kav34
