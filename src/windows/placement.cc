#include "windows/placement.h"

#include "windows/window_names.h"
#include "windows/windows.h"

namespace kav34 {

int LeftBeside(const forms::Form& neighbour, int left_edge, int gap) {
  return left_edge + neighbour.OuterWidth() + gap;
}

int TopBelow(const forms::Form& above, int top_edge, int gap) {
  return top_edge + above.OuterHeight() + gap;
}

std::optional<Place> RightOf(const forms::Form* neighbour) {
  if (neighbour == nullptr) return std::nullopt;
  return RightOf(neighbour, neighbour->Left());
}

std::optional<Place> RightOf(const forms::Form* neighbour, int left_edge) {
  if (neighbour == nullptr || !neighbour->OnScreen()) return std::nullopt;
  return Place{LeftBeside(*neighbour, left_edge), neighbour->Top()};
}

namespace placement {
namespace {

// The gaps of the menu and the help window beside the main window.
constexpr int kMenuGap = 185;
constexpr int kHelpGap = 105;
// Beyond the smaller range the menu may push the appearance table back
// over itself rather than off the screen, by this much.
constexpr int kAppearanceOverlap3 = 150;
constexpr int kAppearanceOverlap4 = 350;
// A winning check stored lower than this opens beside the pair counts.
constexpr int kCheckBelowPairTop = 5580;
// Below this screen height the pair counts go as far down as they still fit.
constexpr int kTallScreen = 15004;
constexpr int kPairsFromBottom = 6195;

LayoutSlot CheckSlot(GameKind game) {
  return game == GameKind::Numbers3 ? LayoutSlot::kCheck3 : LayoutSlot::kCheck4;
}

Place Stored(const SharedState& s, GameKind game, LayoutSlot slot) {
  return Place{PlaceLeft(s, game, slot), PlaceTop(s, game, slot)};
}

// Under the main window, measured from the top the program keeps for it.
Place UnderMain(const Windows& windows, const SharedState& s) {
  const forms::Form* main = windows.MainForm();
  return Place{s.MainLeft, main != nullptr ? TopBelow(*main, s.MainTop) : s.MainTop + kWindowGap};
}

}  // namespace

Place MainWindow() { return Place{0, 0}; }

Place Menu(const forms::Form& main) {
  return Place{LeftBeside(main, main.Left(), kMenuGap), main.Top()};
}

Place Help(const forms::Form& main) {
  return Place{LeftBeside(main, main.Left(), kHelpGap), main.Top()};
}

Place MenuInEntryMode(const forms::Form& main) {
  return Place{main.Left(), TopBelow(main, main.Top(), 0)};
}

Place StoredMenu(const SharedState& s, GameKind game) { return Stored(s, game, LayoutSlot::kMenu); }

std::optional<Place> Analysis(const Windows& windows) {
  const forms::Form* main = windows.MainForm();
  if (main == nullptr) return std::nullopt;
  return Place{main->Left(), TopBelow(*main, main->Top())};
}

Place Appearance(const Windows& windows, const forms::Form& menu, GameKind game, int width) {
  const forms::Form* main = windows.MainForm();
  const int main_left = main != nullptr ? main->Left() : 0;
  const int beside =
      LeftBeside(menu, main != nullptr ? LeftBeside(*main, main_left, 0) : main_left, 0);
  // On a narrow screen the table overlaps the menu instead of leaving the screen.
  const int overlap = game == GameKind::Numbers3 ? kAppearanceOverlap3 : kAppearanceOverlap4;
  const bool fits = windows.App().GetScreen().width >= beside + width + 300;
  return Place{fits ? beside + 300 : beside - overlap, main != nullptr ? main->Top() : 0};
}

Place DigitCount(const Windows& windows, const SharedState& s) {
  const forms::Form* main = windows.MainForm();
  return Place{main != nullptr ? main->Left() : 0, UnderMain(windows, s).top};
}

Place Pairs(const Windows& windows, const SharedState& s, GameKind game) {
  const forms::Form* digit_count = windows.FindByName(window_name::kDigitCount.Of(game));
  if (digit_count == nullptr || !digit_count->Visible()) {
    return Stored(s, game, LayoutSlot::kPairs);
  }
  // Under the digit count table on a tall screen; on a lower one as far down
  // as the window still fits, and right of the main window where it would
  // cover the main window's buttons there.
  const int screen_height = windows.App().GetScreen().height;
  Place place{digit_count->Left(), screen_height > kTallScreen
                                       ? TopBelow(*digit_count, digit_count->Top())
                                       : screen_height - kPairsFromBottom};
  if (const forms::Form* main = windows.MainForm();
      main != nullptr && place.top < TopBelow(*main, main->Top(), 0)) {
    place.left = LeftBeside(*main, main->Left());
  }
  return place;
}

Place PayoutList(const Windows& windows, const SharedState& s, GameKind game) {
  // Beside the digit count table, measured from the main window's left.
  if (std::optional<Place> beside =
          RightOf(windows.FindByName(window_name::kDigitCount.Of(game)), s.MainLeft)) {
    return *beside;
  }
  const forms::Form* main = windows.MainForm();
  return Place{s.MainLeft, main != nullptr ? TopBelow(*main, main->Top()) : 0};
}

Place StoredPayoutList(const SharedState& s) {
  return Stored(s, GameKind::Numbers4, LayoutSlot::kPayoutList);
}

Place HiddenPayoutList(const Windows& windows, const SharedState& s, const forms::Form& main) {
  if (std::optional<Place> beside =
          RightOf(windows.FindByName(window_name::kDigitCount4), s.MainLeft)) {
    return *beside;
  }
  return Place{s.MainLeft, TopBelow(main, main.Top())};
}

CheckPlace Check(const Windows& windows, const SharedState& s, GameKind game,
                 const forms::Form& payout_list) {
  if (std::optional<Place> beside_pairs = RightOf(windows.FindByName(window_name::kPairs.Of(game)));
      beside_pairs && PlaceTop(s, game, CheckSlot(game)) > kCheckBelowPairTop) {
    // Beside the pair counts, at the height stored for them.
    return CheckPlace{Place{beside_pairs->left, PlaceTop(s, game, LayoutSlot::kPairs)}, true};
  }
  return CheckPlace{CheckAfterClose(payout_list), false};
}

Place CheckAfterClose(const forms::Form& payout_list) {
  return Place{LeftBeside(payout_list, payout_list.Left()), payout_list.Top()};
}

Place DefaultCheck(GameKind game) {
  return game == GameKind::Numbers3 ? Place{10220, 3890} : Place{11820, 5580};
}

Place Prediction(const Windows& windows, const SharedState& s, GameKind game) {
  std::optional<Place> place = RightOf(windows.FindByName(window_name::kSearch.Of(game)));
  if (!place) place = RightOf(windows.FindByName(window_name::kPayoutList.Of(game)));
  if (!place) place = RightOf(windows.FindByName(window_name::kDigitCount.Of(game)), s.MainLeft);
  return place ? *place : UnderMain(windows, s);
}

Place Search(const Windows& windows, const SharedState& s, GameKind game) {
  const forms::Form* payouts = windows.FindByName(window_name::kPayoutList.Of(game));
  const forms::Form* digit_count = windows.FindByName(window_name::kDigitCount.Of(game));
  if (std::optional<Place> place = RightOf(payouts)) return *place;
  // Numbers4 measures from the main window's left edge, not the table's.
  if (digit_count != nullptr) {
    if (std::optional<Place> place =
            RightOf(digit_count, game == GameKind::Numbers3 ? digit_count->Left() : s.MainLeft)) {
      return *place;
    }
  }
  if (game == GameKind::Numbers3) {
    return Place{s.MainLeft, PlaceTop(s, GameKind::Numbers3, LayoutSlot::kPrediction)};
  }
  return Place{s.MainLeft,
               payouts != nullptr ? payouts->Top() : windows.HiddenPayoutListPlace().top};
}

}  // namespace placement
}  // namespace kav34
