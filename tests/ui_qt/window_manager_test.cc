// The real kav34 program on a real X server with a window manager (Xvfb and
// openbox), driven with xdotool like a user: it opens the game menu and the
// statistics windows, and the window manager's own view of them (xwininfo,
// _NET_FRAME_EXTENTS) must show every window wholly on the screen's work
// area, nothing over the main window, a window placed under another
// starting below the other's frame and, where the screen has room, no
// window over another. At 1366×768, 1920×1080 and 1920×1080 scaled twice
// (QT_SCALE_FACTOR=2). Skipped where the X tools are missing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/build_paths.h"
#include "support/test_support.h"

extern char** environ;

namespace kav34 {
namespace {

using testing::TempRoot;

// Generous: the build machines are small and shared.
constexpr auto kPatience = std::chrono::seconds(30);

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// A program of its own, with `extra_env` over this process's environment;
// killed when the object goes. `keep_fd` stays open in the child.
class Child {
 public:
  Child(std::vector<std::string> args, const std::vector<std::string>& extra_env,
        const std::string& output, int keep_fd = -1) {
    std::vector<std::string> env = extra_env;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('=') + 1);
      bool replaced = false;
      for (const std::string& x : extra_env) replaced = replaced || x.starts_with(name);
      if (!replaced) env.push_back(entry);
    }
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) throw std::runtime_error("cannot create " + output);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out, 1);
      dup2(out, 2);
      if (keep_fd >= 0) fcntl(keep_fd, F_SETFD, 0);
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      execvpe(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    close(out);
    if (pid_ < 0) throw std::runtime_error("fork failed");
  }
  ~Child() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 40 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

// A rectangle in the X server's pixels, right and bottom exclusive.
struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  int Right() const { return left + width; }
  int Bottom() const { return top + height; }
  bool Overlaps(const Rect& r) const {
    return left < r.Right() && r.left < Right() && top < r.Bottom() && r.top < Bottom();
  }
  bool Inside(const Rect& r) const {
    return left >= r.left && top >= r.top && Right() <= r.Right() && Bottom() <= r.Bottom();
  }
  std::string Text() const {
    return std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(left) + "+" +
           std::to_string(top);
  }
};

// A window as the window manager has it: the inside and the frame around it.
struct Shown {
  std::string id;
  std::string title;
  Rect inside;
  Rect outer;
};

struct Config {
  const char* name;
  int width, height;  // of the X screen
  int scale;          // QT_SCALE_FACTOR
  bool room = false;  // wide enough for every window here side by side
};

void PrintTo(const Config& c, std::ostream* os) { *os << c.name; }

class WindowManagerTest : public ::testing::TestWithParam<Config> {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xwininfo", "xprop"}) {
      if (!OnPath(tool)) {
        GTEST_SKIP() << tool << " is not installed (packages xvfb, openbox, xdotool, x11-utils)";
      }
    }
    const Config& c = GetParam();
    int pipe_fds[2];
    ASSERT_EQ(pipe2(pipe_fds, O_CLOEXEC), 0);
    // The server picks a free display and writes its number to the pipe.
    xvfb_.emplace(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipe_fds[1]), "-screen", "0",
                                 std::to_string(c.width) + "x" + std::to_string(c.height) + "x24",
                                 "-nolisten", "tcp"},
        std::vector<std::string>{}, root_.path() + "/xvfb.txt", pipe_fds[1]);
    close(pipe_fds[1]);
    std::string number;
    char ch;
    while (read(pipe_fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
    close(pipe_fds[0]);
    ASSERT_FALSE(number.empty()) << testing::ReadBytes(root_.path() + "/xvfb.txt");
    display_ = ":" + number;

    // On a loaded machine the window manager has failed to come up now and
    // then: it gets a second start before the test gives up, with its log.
    const auto wm_running = [this] {
      return X("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos;
    };
    bool started = false;
    for (int attempt = 0; attempt < 2 && !started; ++attempt) {
      wm_.reset();
      wm_.emplace(std::vector<std::string>{"openbox"},
                  std::vector<std::string>{"DISPLAY=" + display_}, root_.path() + "/openbox.txt");
      started = WaitFor(wm_running);
    }
    ASSERT_TRUE(started) << "openbox did not start: "
                         << testing::ReadBytes(root_.path() + "/openbox.txt")
                         << testing::ReadBytes(root_.path() + "/xvfb.txt");

    program_.emplace(
        std::vector<std::string>{build_paths::DesktopProgram(), "--root", root_.path() + "/kav34"},
        std::vector<std::string>{"DISPLAY=" + display_, "QT_QPA_PLATFORM=xcb",
                                 "QT_SCALE_FACTOR=" + std::to_string(c.scale)},
        root_.path() + "/kav34.txt");
  }

  // Runs an X tool against the test's display and returns what it printed.
  std::string X(const std::string& command) const {
    const std::string line = "DISPLAY=" + display_ + " " + command + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(line.c_str(), "r")) {
      char buffer[4096];
      size_t n;
      while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
      pclose(pipe);
    }
    return out;
  }

  static std::vector<int> Numbers(const std::string& text) {
    std::vector<int> numbers;
    const char* p = text.c_str();
    while (*p != '\0') {
      if ((*p >= '0' && *p <= '9') || (*p == '-' && p[1] >= '0' && p[1] <= '9')) {
        char* end;
        numbers.push_back(static_cast<int>(std::strtol(p, &end, 10)));
        p = end;
      } else {
        ++p;
      }
    }
    return numbers;
  }
  static int Field(const std::string& info, const std::string& label) {
    const size_t at = info.find(label);
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + label.size());
  }

  // The program's windows on the screen, by title.
  std::map<std::string, Shown> Windows() const {
    std::map<std::string, Shown> shown;
    std::stringstream ids(
        X("xdotool search --onlyvisible --pid " + std::to_string(program_->Pid())));
    std::string id;
    while (ids >> id) {
      Shown w;
      w.id = id;
      w.title = X("xdotool getwindowname " + id);
      while (!w.title.empty() && w.title.back() == '\n') w.title.pop_back();
      const std::string info = X("xwininfo -id " + id);
      w.inside = Rect{Field(info, "Absolute upper-left X:"), Field(info, "Absolute upper-left Y:"),
                      Field(info, "Width:"), Field(info, "Height:")};
      // left, right, top, bottom
      const std::vector<int> frame = Numbers(X("xprop -id " + id + " _NET_FRAME_EXTENTS"));
      if (frame.size() < 4) continue;  // not managed yet
      w.outer = Rect{w.inside.left - frame[0], w.inside.top - frame[2],
                     w.inside.width + frame[0] + frame[1], w.inside.height + frame[2] + frame[3]};
      shown[w.title] = w;
    }
    return shown;
  }
  std::optional<Shown> WaitForWindow(const std::string& title) const {
    std::optional<Shown> found;
    WaitFor([&] {
      auto all = Windows();
      if (auto it = all.find(title); it != all.end()) found = it->second;
      return found.has_value();
    });
    return found;
  }
  // Presses at a place of a window's designed layout (twips, 15 a pixel).
  void Click(const Shown& window, int x_twips, int y_twips) const {
    const int scale = GetParam().scale;
    const int x = window.inside.left + x_twips * scale / 15;
    const int y = window.inside.top + y_twips * scale / 15;
    X("xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " click 1");
  }
  Rect WorkArea() const {
    const std::vector<int> area = Numbers(X("xprop -root _NET_WORKAREA"));
    if (area.size() < 4) return Rect{0, 0, GetParam().width, GetParam().height};
    return Rect{area[0], area[1], area[2], area[3]};
  }
  void Screenshot(const std::string& step) const {
    if (!OnPath("import")) return;
    X(std::string("mkdir -p ") + build_paths::ScreenshotDir());
    X(std::string("import -window root ") + build_paths::ScreenshotDir() + "/window_manager_" +
      GetParam().name + "_" + step + ".png");
  }

  // Every window lies in the work area, none covers the main window; one
  // too tall to fit under the main window stands as low as the area lets it.
  void ExpectOnTheScreen(const std::map<std::string, Shown>& windows) const {
    const Rect area = WorkArea();
    const Shown& main = windows.at("KAV34");
    for (const auto& [title, w] : windows) {
      SCOPED_TRACE(title + " " + w.outer.Text());
      EXPECT_TRUE(w.outer.Inside(area)) << "work area " << area.Text();
      if (title == "KAV34") continue;
      if (main.outer.Bottom() + w.outer.height <= area.Bottom() || !w.outer.Overlaps(main.outer)) {
        EXPECT_FALSE(w.outer.Overlaps(main.outer)) << main.outer.Text();
      } else {
        // (within the rounding of twips to pixels)
        EXPECT_GE(w.outer.Bottom(), area.Bottom() - 2) << "work area " << area.Text();
      }
    }
  }
  static void ExpectUnder(const Shown& above, const Shown& below) {
    EXPECT_GE(below.outer.top, above.outer.Bottom())
        << below.title << " " << below.outer.Text() << " under " << above.title << " "
        << above.outer.Text();
  }

  TempRoot root_;
  std::string display_;
  std::optional<Child> xvfb_, wm_, program_;
};

// Places on the designed windows, in twips: the middle of each button.
constexpr int kNumbers3Button[] = {120 + 2625 / 2, 780 + 1335 / 2};
constexpr int kMenuButtonX = 120 + 1335 / 2;
constexpr int kDigitCountY = 720 + 405 / 2;
constexpr int kPayoutY = 1200 + 405 / 2;
constexpr int kSearchY = 1680 + 405 / 2;
constexpr int kPredictionY = 2160 + 405 / 2;
constexpr int kPairsY = 2640 + 405 / 2;
// The analysis window's button in the strip under the main window's buttons.
constexpr int kAnalysisButton[] = {120 + 5355 / 2, 2955 + 255 / 2};
// 入力 in the entry frame (at 1680, 420).
constexpr int kEnterButton[] = {1680 + 120 + 1095 / 2, 420 + 1980 + 495 / 2};

TEST_P(WindowManagerTest, WindowsStayOnTheScreenAndClearOfEachOthersFrames) {
  const std::optional<Shown> main = WaitForWindow("KAV34");
  ASSERT_TRUE(main) << testing::ReadBytes(root_.path() + "/kav34.txt");
  Click(*main, kNumbers3Button[0], kNumbers3Button[1]);
  const std::optional<Shown> menu = WaitForWindow("Numbers3");
  ASSERT_TRUE(menu);

  // The windows in the order the user opened them.
  const struct {
    int y;
    const char* title;
  } opened[] = {{kDigitCountY, "桁回数表"},
                {kPairsY, "２桁出現回数"},
                {kPayoutY, "配当金"},
                {kSearchY, "同番確認"},
                {kPredictionY, "番号予想"}};
  for (const auto& o : opened) {
    SCOPED_TRACE(o.title);
    // The menu comes to the front first, as a user would bring it.
    X("xdotool windowraise " + menu->id);
    Click(*menu, kMenuButtonX, o.y);
    ASSERT_TRUE(WaitForWindow(o.title));
  }
  std::map<std::string, Shown> windows = Windows();
  Screenshot("statistics");
  ASSERT_EQ(windows.size(), 7U);
  ExpectOnTheScreen(windows);
  ExpectUnder(windows.at("KAV34"), windows.at("桁回数表"));
  EXPECT_EQ(windows.at("桁回数表").outer.left, windows.at("KAV34").outer.left);

  // The analysis window, opened from the main window, on the screen as well.
  X("xdotool windowraise " + main->id);
  Click(*main, kAnalysisButton[0], kAnalysisButton[1]);
  ASSERT_TRUE(WaitForWindow("分析・購入記録"));
  windows = Windows();
  Screenshot("analysis");
  ExpectOnTheScreen(windows);
  if (GetParam().room) {
    // Where the screen has room, no window opens over another.
    for (const auto& [title, w] : windows) {
      for (const auto& [other_title, other] : windows) {
        if (title < other_title) {
          EXPECT_FALSE(w.outer.Overlaps(other.outer)) << title << " " << w.outer.Text() << " over "
                                                      << other_title << " " << other.outer.Text();
        }
      }
    }
  }

  // Entry mode closes the statistics and puts the menu right under the main window.
  X("xdotool windowraise " + menu->id);
  Click(*menu, kEnterButton[0], kEnterButton[1]);
  ASSERT_TRUE(WaitFor([&] {
    windows = Windows();
    return windows.size() == 2 && windows.contains("Numbers3") &&
           windows.at("Numbers3").outer.top > windows.at("KAV34").outer.top;
  })) << windows.size()
      << " windows";
  Screenshot("entry");
  ExpectOnTheScreen(windows);
  ExpectUnder(windows.at("KAV34"), windows.at("Numbers3"));
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowManagerTest,
                         ::testing::Values(Config{"1366x768", 1366, 768, 1},
                                           Config{"1920x1080", 1920, 1080, 1, true},
                                           Config{"1920x1080_scaled_2", 1920, 1080, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kav34
