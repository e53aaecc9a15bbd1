// Where the program puts its windows on a screen the desktop reports: an
// available area (panels left out) and a window manager's frame around
// every window. Each window must lie wholly in the area, leave the main
// window's buttons free, and a window placed under another must start below
// the other's frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "support/program.h"
#include "windows/appearance_window.h"
#include "windows/check_window.h"
#include "windows/digit_count_window.h"
#include "windows/menu_window.h"
#include "windows/pair_window.h"
#include "windows/payout_window.h"
#include "windows/prediction_window.h"
#include "windows/search_window.h"

namespace kav34::testing {
namespace {

constexpr int kPx = forms::Screen::kTwipsPerPixel;

// A screen of w × h pixels; the available area and the frame in pixels too.
forms::Screen ScreenOf(int w, int h, forms::Area available, forms::FrameExtents frame) {
  forms::Screen screen;
  screen.width = w * kPx;
  screen.height = h * kPx;
  screen.available = forms::Area{available.left * kPx, available.top * kPx, available.width * kPx,
                                 available.height * kPx};
  screen.frame =
      forms::FrameExtents{frame.left * kPx, frame.top * kPx, frame.right * kPx, frame.bottom * kPx};
  return screen;
}

struct ScreenCase {
  const char* what;
  forms::Screen screen;
};

// What the desktop program measured under openbox (a 20 px title bar and
// 1 px borders; at twice the scale Qt counts half of it), and a desktop with
// a panel, a dock and a thick frame.
const ScreenCase kScreens[] = {
    {"1366x768", ScreenOf(1366, 768, {0, 0, 1366, 768}, {1, 20, 1, 1})},
    {"1920x1080 at 2x", ScreenOf(960, 540, {0, 0, 960, 540}, {1, 10, 1, 1})},
    {"1366x768 with a bottom panel", ScreenOf(1366, 768, {0, 0, 1366, 736}, {1, 20, 1, 1})},
    {"1920x1080 with a top panel, a dock and a thick frame",
     ScreenOf(1920, 1080, {48, 27, 1872, 1053}, {4, 28, 4, 4})},
};

class PlacementTest : public ::testing::Test {
 protected:
  void Start(const forms::Screen& screen) {
    program.reset();
    root = std::make_unique<TempRoot>();
    MakeDataFolder(root->DataDir(), 1000, 1000);
    program =
        std::make_unique<Program>(root->path(), DateTime{2026, 8, 22, 19, 30, 0},
                                  [&screen](forms::Application& app) { app.GetScreen() = screen; });
    ExpectPlaced("start-up");
  }
  Windows& W() { return program->windows; }
  const forms::Area& Available() { return *program->app.GetScreen().available; }
  GameMenu& Menu(GameKind game) {
    MainWindow& main = program->Main();
    Press(game == GameKind::Numbers3 ? Ui(main).numbers3_button : Ui(main).numbers4_button);
    return program->Menu(game);
  }
  void Press(forms::Control& control) {
    control.UserClick();
    program->Settle();
  }

  // Every window on the screen lies wholly in the available area and, unless
  // a place restored from the layout put it there, none covers a button of
  // the main window.
  enum class Restored { kNo, kYes };
  void ExpectPlaced(const std::string& step, Restored restored = Restored::kNo) {
    SCOPED_TRACE(step);
    const forms::Area& area = Available();
    MainWindow& main = program->Main();
    const forms::FrameExtents& frame = program->app.GetScreen().frame;
    for (const forms::Form* form : program->app.Forms()) {
      if (!form->OnScreen()) continue;
      SCOPED_TRACE(form->Name() + " at " + std::to_string(form->Left()) + "," +
                   std::to_string(form->Top()));
      EXPECT_GE(form->Left(), area.left);
      EXPECT_GE(form->Top(), area.top);
      EXPECT_LE(form->Left() + form->OuterWidth(), area.Right());
      EXPECT_LE(form->Top() + form->OuterHeight(), area.Bottom());
      if (form == &main || restored == Restored::kYes) continue;
      for (const forms::CommandButton* button :
           {&Ui(main).numbers3_button, &Ui(main).numbers4_button, &Ui(main).help_button,
            &Ui(main).reset_button, &Ui(main).end_button}) {
        const int left = main.Left() + frame.left + button->Left();
        const int top = main.Top() + frame.top + button->Top();
        const bool covered =
            form->Left() < left + button->Width() && left < form->Left() + form->OuterWidth() &&
            form->Top() < top + button->Height() && top < form->Top() + form->OuterHeight();
        EXPECT_FALSE(covered) << button->Name();
      }
    }
  }
  // `below` was placed under `above`: its frame starts under the other's.
  static void ExpectUnder(const forms::Form* above, const forms::Form* below) {
    ASSERT_NE(above, nullptr);
    ASSERT_NE(below, nullptr);
    SCOPED_TRACE(below->Name() + " under " + above->Name());
    EXPECT_GE(below->Top(), above->Top() + above->OuterHeight());
  }
  static void ExpectBeside(const forms::Form* left, const forms::Form* right) {
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    SCOPED_TRACE(right->Name() + " beside " + left->Name());
    EXPECT_GE(right->Left(), left->Left() + left->OuterWidth());
  }
  // Tall enough for the pair counts under the digit count window.
  bool TallScreen() const { return program->app.GetScreen().height > 15004; }

  std::unique_ptr<TempRoot> root;
  std::unique_ptr<Program> program;
};

TEST_F(PlacementTest, TheStatisticsWindowsStayOnTheScreenAndClearOfTheirNeighboursFrames) {
  for (const ScreenCase& sc : kScreens) {
    for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
      SCOPED_TRACE(std::string(sc.what) + (game == GameKind::Numbers3 ? " Numbers3" : " Numbers4"));
      Start(sc.screen);
      GameMenu& menu = Menu(game);
      ExpectPlaced("menu");
      ExpectBeside(&program->Main(), &menu);
      // In the order the user opened them.
      Press(Ui(menu).digit_count_button);
      ExpectPlaced("digit count");
      ExpectUnder(&program->Main(), FindDigitCountWindow(W(), game));
      Press(Ui(menu).pair_button);
      ExpectPlaced("pair counts");
      if (TallScreen()) ExpectUnder(FindDigitCountWindow(W(), game), FindPairWindow(W(), game));
      Press(Ui(menu).payout_button);
      ExpectPlaced("payout list");
      ExpectBeside(FindDigitCountWindow(W(), game), FindPayoutList(W(), game));
      Press(Ui(*FindPayoutList(W(), game)).check_button);
      ExpectPlaced("winning check");
      Press(Ui(menu).search_button);
      ExpectPlaced("search");
      Press(Ui(menu).prediction_button);
      ExpectPlaced("prediction");
      Press(Ui(menu).appearance_button);
      ExpectPlaced("appearance");
    }
  }
}

TEST_F(PlacementTest, WindowsOpenedAloneGoUnderTheMainWindowsFrame) {
  for (const ScreenCase& sc : kScreens) {
    for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
      SCOPED_TRACE(std::string(sc.what) + (game == GameKind::Numbers3 ? " Numbers3" : " Numbers4"));
      Start(sc.screen);
      GameMenu& menu = Menu(game);
      Press(Ui(menu).prediction_button);
      ExpectPlaced("prediction alone");
      ExpectUnder(&program->Main(), FindPrediction(W(), game));
      Press(Ui(menu).prediction_button);
      Press(Ui(menu).payout_button);
      ExpectPlaced("payout list alone");
      ExpectUnder(&program->Main(), FindPayoutList(W(), game));
      Press(Ui(menu).search_button);
      ExpectPlaced("search beside the payout list");
      ExpectBeside(FindPayoutList(W(), game), FindSearch(W(), game));

      // Entry mode puts the menu right under the main window.
      Press(Ui(menu).enter_button);
      ExpectPlaced("entry mode");
      ExpectUnder(&program->Main(), &menu);
      Press(Ui(menu).end_entry_button);
      ExpectPlaced("end of entry", Restored::kYes);

      Press(Ui(program->Main()).help_button);
      ExpectPlaced("help");
      ExpectBeside(&program->Main(), program->Help());
    }
  }
}

TEST_F(PlacementTest, PlacesRestoredFromTheLayoutComeBackOnTheScreenAndAreStoredSo) {
  const forms::Screen screen = kScreens[0].screen;
  // Slots saved on a larger screen than this one, or off its edges.
  struct Case {
    const char* what;
    int left, top;
  };
  const Case cases[] = {
      {"beyond the right and bottom edges", 40000, 30000},
      {"above and left of the screen", -3000, -2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(screen);
    GameMenu& menu3 = Menu(GameKind::Numbers3);
    for (LayoutSlot slot : {LayoutSlot::kMenu, LayoutSlot::kPairs, LayoutSlot::kPrediction}) {
      StorePlace(program->state, GameKind::Numbers3, slot, c.top, c.left);
    }
    Press(Ui(menu3).pair_button);  // at its slot without the digit count window
    ExpectPlaced("pair counts at their slot", Restored::kYes);
    Press(Ui(menu3).search_button);  // at the prediction's slot height
    ExpectPlaced("search", Restored::kYes);
    // The layout keeps where the windows really are.
    program->app.Timers().Advance(1500);
    const PairWindow* pairs = FindPairWindow(W(), GameKind::Numbers3);
    ASSERT_NE(pairs, nullptr);
    EXPECT_EQ(PlaceTop(program->state, GameKind::Numbers3, LayoutSlot::kPairs), pairs->Top());
    EXPECT_EQ(PlaceLeft(program->state, GameKind::Numbers3, LayoutSlot::kPairs), pairs->Left());

    Press(Ui(menu3).enter_button);
    Press(Ui(menu3).end_entry_button);  // back to the menu's slot
    ExpectPlaced("menu at its slot", Restored::kYes);
    program->app.Timers().Advance(1500);
    EXPECT_EQ(PlaceTop(program->state, GameKind::Numbers3, LayoutSlot::kMenu), menu3.Top());
    EXPECT_EQ(PlaceLeft(program->state, GameKind::Numbers3, LayoutSlot::kMenu), menu3.Left());

    GameMenu& menu4 = Menu(GameKind::Numbers4);
    StorePlace(program->state, GameKind::Numbers4, LayoutSlot::kPayoutList, c.top, c.left);
    Press(OwnUi(static_cast<Form8&>(menu4)).stored_payout_button);
    ExpectPlaced("Numbers4 payout list at its slot", Restored::kYes);
  }
}

}  // namespace
}  // namespace kav34::testing
