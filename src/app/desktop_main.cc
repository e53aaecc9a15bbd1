// kav34 [--root DIR] [--smoke | --smoke-analysis]: the desktop program.
// --smoke starts up, shows the main window, handles pending events once and
// exits 0; without a display it does so on Qt's offscreen platform.
// --smoke-analysis also opens the analysis window, runs its backtest to the
// end, turns to the blanks page and exits 0: what scripts/bench measures
// the memory of the analysis window by.
// SIGTERM, SIGHUP and a log-out save what END saves; after a signal the
// program ends with 0 when everything was saved, else 1.
#include <cstdio>
#include <string>

#include "core/paths.h"
#include "core/services.h"
#include "core/startup.h"
#include "core/state.h"
#include "ui/qt/desktop.h"
#include "ui/qt/display.h"
#include "ui/qt/fonts.h"
#include "windows/analysis_window.h"
#include "windows/main_window.h"
#include "windows/windows.h"

namespace {

constexpr char kUsage[] = "usage: kav34 [--root DIR] [--smoke | --smoke-analysis]\n";

// A line on stderr. stdio, not iostream: the streams would build the whole
// C++ locale at every start for these few lines.
void Say(const std::string& message) { std::fprintf(stderr, "kav34: %s\n", message.c_str()); }

}  // namespace

int main(int argc, char** argv) {
  using namespace kav34;
  bool smoke = false;
  bool analysis = false;  // --smoke-analysis
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      std::fputs(
          "  --root DIR  where the data lives (default $XDG_DATA_HOME/kav34 or "
          "~/.local/share/kav34)\n"
          "  --smoke     start up, show the main window once and exit\n"
          "  --smoke-analysis  the same with the analysis window's backtest and blanks page\n"
          "A graphical display is needed; QT_QPA_PLATFORM=offscreen runs without one.\n",
          stdout);
      return 0;
    }
    if (arg == "--smoke" || arg == "--smoke-analysis") smoke = true;
  }
  if (const std::string missing = qt::MissingDisplay(argc, argv); !missing.empty()) {
    if (!smoke) {
      std::fprintf(stderr,
                   "kav34: 画面が必要です (%s)。画面なしでは --smoke か "
                   "QT_QPA_PLATFORM=offscreen で動かせます\n",
                   missing.c_str());
      return 1;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  qt::UsePrivateFontConfig();
  qt::Desktop desktop(argc, argv);  // takes Qt's own options out of argv
  std::string root;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--root" && i + 1 < argc && argv[i + 1][0] != '\0') {
      root = argv[++i];
    } else if (arg == "--smoke") {
      smoke = true;
    } else if (arg == "--smoke-analysis") {
      smoke = true;
      analysis = true;
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }

  if (root.empty()) {
    if (Status found = DefaultRootDir(&root); !found.ok()) {
      Say(found.message());
      if (!smoke) desktop.ShowError(found.message());
      return 1;
    }
  }

  SharedState state;
  state.Folder.RootDir = root;
  // One program at a time writes a data folder: a second one on the same
  // folder says who has it instead of opening a second set of windows.
  if (Status locked = LockDataFolder(state, "kav34", kLockWaitMs); !locked.ok()) {
    Say(locked.message());
    if (!smoke) desktop.ShowError(locked.message());
    return 1;
  }

  SystemClock clock;
  LcgRandom random;
  random.Reseed(ClockSeed(clock.Now()));
  PosixLauncher launcher;
  forms::Application app(desktop.Beeper(), clock, random, launcher);
  app.GetScreen() = desktop.ScreenSize();
  desktop.Attach(app);
  // Declared before the windows, so it runs after they are gone and before
  // the application is: the view must never outlive the application.
  struct Detacher {
    qt::Desktop& desktop;
    ~Detacher() { desktop.Detach(); }
  } detacher{desktop};

  Windows windows(app, state);
  windows.SetFaultLog(Say);
  windows.Load<MainWindow>();
  if (smoke && analysis) {
    ToggleAnalysisWindow(windows);
    AnalysisWindow* window = windows.Find<AnalysisWindow>();
    if (window == nullptr) return 1;
    const int ran = desktop.Run([window] { return !window->Busy(); }, [] {});
    window->ShowPage(AnalysisPage::kBlanks);
    desktop.ProcessEventsOnce();
    return ran;
  }
  if (smoke) {
    desktop.ProcessEventsOnce();
    return 0;
  }
  desktop.WatchSession(
      [&windows] {
        MainWindow* main = windows.Find<MainWindow>();
        if (main == nullptr) return true;  // END has saved and is ending the program
        const bool saved = main->EndForSession().empty();
        windows.CollectUnloaded();
        return saved;
      },
      [&windows] {
        if (MainWindow* main = windows.Find<MainWindow>()) main->SaveForSession();
      });
  return desktop.Run([&windows] { return windows.QuitRequested(); },
                     [&windows] { windows.CollectUnloaded(); });
}
