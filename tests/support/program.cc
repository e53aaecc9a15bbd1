/*
 * Builds the whole program for a test. Members are constructed in declaration order: the beeper,
 * clock, random source and launcher exist before the application takes them, and the application
 * and state exist before the windows. Faults from the windows are collected in faults.
 */
#include "support/program.h"

#include "support/file_systems.h"

namespace kav34::testing {

Program::Program(const std::string& root, DateTime now,
                 const std::function<void(forms::Application&)>& attach)
    : clock(now), app(beeper, clock, random, launcher), windows(app, state) {
  state.Folder.RootDir = root;
  state.Folder.Files = &NoSync();
  if (attach) attach(app);
  windows.SetFaultLog([this](const std::string& fault) { faults.push_back(fault); });
  windows.Load<MainWindow>();
}

GameMenu& Program::Menu(GameKind game) {
  GameMenu* menu = FindMenu(windows, game);
  if (menu == nullptr) throw std::runtime_error("menu not loaded");
  return *menu;
}

int Program::Beeps() {
  int n = beeper.count;
  beeper.count = 0;
  return n;
}

std::string Program::Focus() const {
  forms::Control* c = app.Focused();
  return c != nullptr ? c->Owner().Name() + "." + c->Name() : "";
}

}  // namespace kav34::testing
