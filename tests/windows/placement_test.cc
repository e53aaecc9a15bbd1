// Where the program puts its windows on a screen the desktop reports: an
// available area (panels left out) and a window manager's frame around
// every window. Each window must lie wholly in the area, leave the main
// window's buttons free, and a window placed under another must start below
// the other's frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/program.h"
#include "windows/appearance_window.h"
#include "windows/check_window.h"
#include "windows/digit_count_window.h"
#include "windows/menu_window.h"
#include "windows/pair_window.h"
#include "windows/payout_window.h"
#include "windows/prediction_window.h"
#include "windows/search_window.h"
#include "windows/window_names.h"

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

// Overlap of two outer rectangles (touching edges share nothing).
bool Overlaps(const forms::Area& a, const forms::Area& b) {
  return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
}

bool OverlapsAny(const forms::Area& a, const std::vector<forms::Area>& others) {
  return std::any_of(others.begin(), others.end(),
                     [&](const forms::Area& b) { return Overlaps(a, b); });
}

// Whether a window of this size could stand somewhere in the area covering
// none of `others`: a search over a 16-pixel grid and the far edges, so it
// may miss a narrow gap but never finds one that is not there.
bool RoomFor(const forms::Area& area, int width, int height,
             const std::vector<forms::Area>& others) {
  std::vector<int> lefts, tops;
  for (int x = area.left; x + width <= area.Right(); x += 16 * kPx) lefts.push_back(x);
  for (int y = area.top; y + height <= area.Bottom(); y += 16 * kPx) tops.push_back(y);
  lefts.push_back(area.Right() - width);
  tops.push_back(area.Bottom() - height);
  for (int left : lefts) {
    for (int top : tops) {
      const forms::Area place{left, top, width, height};
      if (left >= area.left && top >= area.top && !OverlapsAny(place, others)) return true;
    }
  }
  return false;
}

class PlacementTest : public ::testing::Test {
 protected:
  void Start(const forms::Screen& screen, int draws = 1000) {
    program.reset();
    root = std::make_unique<TempRoot>();
    MakeDataFolder(root->DataDir(), draws, draws);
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

  // Every window on the screen lies wholly in the available area (one larger
  // than the area has its top left corner in it) and, unless a place restored
  // from the layout put it there, none covers a button of the main window
  // where it could have kept off the main window.
  enum class Restored { kNo, kYes };
  void ExpectPlaced(const std::string& step, Restored restored = Restored::kNo) {
    SCOPED_TRACE(step);
    const forms::Area& area = Available();
    MainWindow& main = program->Main();
    const forms::FrameExtents& frame = program->app.GetScreen().frame;
    const forms::Area main_outer{main.Left(), main.Top(), main.OuterWidth(), main.OuterHeight()};
    for (const forms::Form* form : program->app.Forms()) {
      if (!form->OnScreen()) continue;
      SCOPED_TRACE(form->Name() + " at " + std::to_string(form->Left()) + "," +
                   std::to_string(form->Top()));
      const int w = form->OuterWidth();
      const int h = form->OuterHeight();
      EXPECT_GE(form->Left(), area.left);
      EXPECT_GE(form->Top(), area.top);
      if (w <= area.width) {
        EXPECT_LE(form->Left() + w, area.Right());
      }
      if (h <= area.height) {
        EXPECT_LE(form->Top() + h, area.Bottom());
      }
      if (form == &main || restored == Restored::kYes) continue;
      for (const forms::CommandButton* button :
           {&Ui(main).numbers3_button, &Ui(main).numbers4_button, &Ui(main).help_button,
            &Ui(main).reset_button, &Ui(main).end_button}) {
        const forms::Area shown{main.Left() + frame.left + button->Left(),
                                main.Top() + frame.top + button->Top(), button->Width(),
                                button->Height()};
        if (Overlaps(forms::Area{form->Left(), form->Top(), w, h}, shown)) {
          EXPECT_FALSE(RoomFor(area, w, h, {main_outer})) << button->Name();
        }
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

// Twips: a 10000 × 6000 area with the main window at its top left, the menu
// beside it and a table under the main window.
const forms::Area kMainArea{0, 0, 3000, 1000};
const forms::Area kMenuArea{3100, 0, 2000, 3000};

TEST(FreePlaceTest, KeepsTheWantedPlaceWhereItIsFreeAndOtherwiseFindsTheNearestFreeOne) {
  const forms::Area table{0, 1100, 3000, 3000};
  const placement::Surroundings around{
      {0, 0, 10000, 6000}, {kMainArea, kMenuArea, table}, kMainArea, {kMenuArea}, kMenuArea};
  struct Case {
    const char* what;
    forms::Corner wanted, expected;
  };
  const Case cases[] = {
      {"free where wanted", {6000, 500}, {6000, 500}},
      {"over the table: under it", {1000, 2000}, {1000, 4100 + kWindowGap}},
      {"over the menu: right of it", {4000, 500}, {5100 + kWindowGap, 500}},
      {"off the screen: back on it", {9500, 5800}, {8000, 5000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const forms::Corner got = placement::FreePlace(around, 2000, 1000, c.wanted);
    EXPECT_EQ(got.left, c.expected.left);
    EXPECT_EQ(got.top, c.expected.top);
  }
}

TEST(FreePlaceTest, WithoutRoomItGoesBesideItsCallerAndStillKeepsOffTheMainWindowAndMenu) {
  // Windows fill the rest of the screen but for scraps too small.
  const forms::Area left_block{0, 1100, 3000, 4900};
  const forms::Area right_block{5200, 0, 4800, 6000};
  const forms::Area under_menu{3100, 3100, 2000, 2900};
  const placement::Surroundings around{{0, 0, 10000, 6000},
                                       {kMainArea, kMenuArea, left_block, right_block, under_menu},
                                       kMainArea,
                                       {kMenuArea},
                                       kMenuArea};
  const forms::Corner got = placement::FreePlace(around, 2500, 2000, {0, 0});
  const forms::Area placed{got.left, got.top, 2500, 2000};
  SCOPED_TRACE(std::to_string(got.left) + "," + std::to_string(got.top));
  EXPECT_FALSE(OverlapsAny(placed, {kMainArea, kMenuArea}));
  // Beside the menu (lined up with its left or top edge) and on the screen.
  EXPECT_TRUE(got.left == kMenuArea.left || got.top == kMenuArea.top);
  EXPECT_LE(placed.Right(), 10000);
  EXPECT_LE(placed.Bottom(), 6000);

  // One larger than the screen keeps its top left corner on it.
  const forms::Corner huge = placement::FreePlace(around, 15000, 9000, {2000, 2000});
  EXPECT_EQ(huge.left, 0);
  EXPECT_EQ(huge.top, 0);
}

// Screens of the sizes players have, at the scale they set; the frame as
// openbox draws it (at twice the scale Qt counts half of it).
const ScreenCase kOrderScreens[] = {
    {"1366x768", ScreenOf(1366, 768, {0, 0, 1366, 768}, {1, 20, 1, 1})},
    {"1920x1080", ScreenOf(1920, 1080, {0, 0, 1920, 1080}, {1, 20, 1, 1})},
    {"2560x1440", ScreenOf(2560, 1440, {0, 0, 2560, 1440}, {1, 20, 1, 1})},
    {"1366x768 at 2x", ScreenOf(683, 384, {0, 0, 683, 384}, {1, 10, 1, 1})},
    {"1920x1080 at 2x", ScreenOf(960, 540, {0, 0, 960, 540}, {1, 10, 1, 1})},
    {"2560x1440 at 2x", ScreenOf(1280, 720, {0, 0, 1280, 720}, {1, 10, 1, 1})},
};

// What a player opens, from the game's menu (the winning check from the
// payout list, the analysis window from the main window).
enum class Opens {
  kDigitCount,
  kPairs,
  kPayouts,
  kCheck,
  kSearch,
  kPrediction,
  kAppearance,
  kAnalysis
};
constexpr Opens kEveryWindow[] = {Opens::kDigitCount, Opens::kPairs,   Opens::kPayouts,
                                  Opens::kCheck,      Opens::kSearch,  Opens::kPrediction,
                                  Opens::kAppearance, Opens::kAnalysis};

// The designed order and its reverse, every window first and last, and
// shuffles from fixed seeds.
std::vector<std::vector<Opens>> WindowOrders() {
  const std::vector<Opens> designed(std::begin(kEveryWindow), std::end(kEveryWindow));
  std::vector<std::vector<Opens>> orders{designed, {designed.rbegin(), designed.rend()}};
  for (std::size_t i = 0; i < designed.size(); ++i) {
    std::vector<Opens> first = designed;
    std::rotate(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(i), first.end());
    orders.push_back(first);
    std::vector<Opens> last = designed;
    last.erase(last.begin() + static_cast<std::ptrdiff_t>(i));
    last.push_back(designed[i]);
    orders.push_back(last);
  }
  std::mt19937 shuffle(20261214);
  for (int i = 0; i < 12; ++i) {
    std::vector<Opens> order = designed;
    std::shuffle(order.begin(), order.end(), shuffle);
    orders.push_back(order);
  }
  return orders;
}

TEST_F(PlacementTest, EveryWindowOpensClearOfTheOthersWhereTheScreenHasRoomInEveryOrder) {
  const std::vector<std::vector<Opens>> orders = WindowOrders();
  for (const ScreenCase& sc : kOrderScreens) {
    for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
      for (std::size_t o = 0; o < orders.size(); ++o) {
        SCOPED_TRACE(std::string(sc.what) +
                     (game == GameKind::Numbers3 ? " Numbers3" : " Numbers4") + " order " +
                     std::to_string(o));
        // A short history: the backtest the analysis window opens with is
        // not what this test is about.
        Start(sc.screen, 60);
        // Every opening passes the program's own rule; the test notes what
        // each window was given and where it went.
        struct Opening {
          const forms::Form* window;
          forms::Corner put, went;
          placement::Surroundings around;
        };
        std::vector<Opening> openings;
        program->app.SetOpeningRule([&](const forms::Form& window, forms::Corner put) {
          const forms::Corner went = placement::OpeningPlace(W(), window, put);
          placement::Surroundings around;
          around.area = Available();
          for (const forms::Form* other : program->app.Forms()) {
            if (other == &window || !other->OnScreen()) continue;
            const forms::Area outer{other->Left(), other->Top(), other->OuterWidth(),
                                    other->OuterHeight()};
            around.open.push_back(outer);
            if (other == &program->Main()) around.main = outer;
            if (other->Name() == window_name::kMenu.Of(game)) around.keep_clear.push_back(outer);
          }
          openings.push_back(Opening{&window, put, went, around});
          return went;
        });
        GameMenu& menu = Menu(game);
        for (Opens step : orders[o]) {
          openings.clear();
          switch (step) {
            case Opens::kDigitCount:
              Press(Ui(menu).digit_count_button);
              break;
            case Opens::kPairs:
              Press(Ui(menu).pair_button);
              break;
            case Opens::kPayouts:
              Press(Ui(menu).payout_button);
              break;
            case Opens::kCheck:
              if (PayoutList* list = FindPayoutList(W(), game)) Press(Ui(*list).check_button);
              break;
            case Opens::kSearch:
              Press(Ui(menu).search_button);
              break;
            case Opens::kPrediction:
              Press(Ui(menu).prediction_button);
              break;
            case Opens::kAppearance:
              Press(Ui(menu).appearance_button);
              break;
            case Opens::kAnalysis:
              Press(Ui(program->Main()).analysis_button);
              break;
          }
          ExpectPlaced("step " + std::to_string(static_cast<int>(step)));
          for (const Opening& opened : openings) {
            SCOPED_TRACE(opened.window->Name() + " put at " + std::to_string(opened.put.left) +
                         "," + std::to_string(opened.put.top));
            const int w = opened.window->OuterWidth();
            const int h = opened.window->OuterHeight();
            const forms::Area went{opened.went.left, opened.went.top, w, h};
            const forms::Area put{opened.put.left, opened.put.top, w, h};
            // Its designed place where that place is free ...
            if (!OverlapsAny(put, opened.around.open) && put.left >= Available().left &&
                put.top >= Available().top && put.Right() <= Available().Right() &&
                put.Bottom() <= Available().Bottom()) {
              EXPECT_EQ(went.left, put.left);
              EXPECT_EQ(went.top, put.top);
            }
            // ... never over the main window or the menu where it can keep off
            // them, and over no window where the screen has room.
            std::vector<forms::Area> kept;
            if (opened.around.main) kept.push_back(*opened.around.main);
            if (!kept.empty() && Overlaps(went, kept.front())) {
              EXPECT_FALSE(RoomFor(opened.around.area, w, h, kept));
            }
            kept.insert(kept.end(), opened.around.keep_clear.begin(),
                        opened.around.keep_clear.end());
            if (OverlapsAny(went, kept)) {
              EXPECT_FALSE(RoomFor(opened.around.area, w, h, kept));
            }
            if (OverlapsAny(went, opened.around.open)) {
              EXPECT_FALSE(RoomFor(opened.around.area, w, h, opened.around.open));
            }
          }
        }
      }
    }
  }
}

TEST_F(PlacementTest, TheAnalysisWindowOpenedInEntryModeLeavesTheMenusEntryFrameFree) {
  for (const ScreenCase& sc : kOrderScreens) {
    for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
      SCOPED_TRACE(std::string(sc.what) + (game == GameKind::Numbers3 ? " Numbers3" : " Numbers4"));
      Start(sc.screen, 60);
      GameMenu& menu = Menu(game);
      Press(Ui(menu).enter_button);
      Press(Ui(program->Main()).analysis_button);
      const forms::Form* analysis = W().FindByName(window_name::kAnalysis);
      ASSERT_NE(analysis, nullptr);
      ExpectPlaced("analysis in entry mode");
      const forms::Area main{program->Main().Left(), program->Main().Top(),
                             program->Main().OuterWidth(), program->Main().OuterHeight()};
      const forms::Area menu_outer{menu.Left(), menu.Top(), menu.OuterWidth(), menu.OuterHeight()};
      const forms::Area placed{analysis->Left(), analysis->Top(), analysis->OuterWidth(),
                               analysis->OuterHeight()};
      if (Overlaps(placed, menu_outer)) {
        EXPECT_FALSE(RoomFor(Available(), placed.width, placed.height, {main, menu_outer}));
      }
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
