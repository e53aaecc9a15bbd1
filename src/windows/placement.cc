#include "windows/placement.h"

#include <algorithm>
#include <cstdint>
#include <string>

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

// The area two rectangles share (touching edges share none).
int64_t Overlap(const forms::Area& a, const forms::Area& b) {
  const int64_t w = std::min(a.Right(), b.Right()) - std::max(a.left, b.left);
  const int64_t h = std::min(a.Bottom(), b.Bottom()) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

int64_t Covered(const forms::Area& window, const std::vector<forms::Area>& others) {
  int64_t sum = 0;
  for (const forms::Area& other : others) sum += Overlap(window, other);
  return sum;
}

// The window that opened `name`: a statistics window its game's menu, a
// winning check its payout list, everything else the main window.
const char* CallerOf(const std::string& name) {
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    if (name == window_name::kMenu.Of(game)) return window_name::kMain;
    if (name == window_name::kCheck.Of(game)) return window_name::kPayoutList.Of(game);
    for (const window_name::Twins& twin :
         {window_name::kAppearance, window_name::kDigitCount, window_name::kPayoutList,
          window_name::kPrediction, window_name::kPairs, window_name::kSearch}) {
      if (name == twin.Of(game)) return window_name::kMenu.Of(game);
    }
  }
  return window_name::kMain;
}

forms::Area Outer(const forms::Form& form) {
  return forms::Area{form.Left(), form.Top(), form.OuterWidth(), form.OuterHeight()};
}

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

forms::Corner FreePlace(const Surroundings& around, int width, int height, forms::Corner wanted) {
  forms::Screen screen;
  screen.available = around.area;
  auto inside = [&](forms::Corner c) { return screen.KeepInside(c, width, height); };

  // A place is judged by what it covers of the main window, then of the
  // windows to keep clear, then
  // whether it is free, then (free) its distance to the wanted place or
  // (not free) whether it is beside the caller and how much it covers.
  struct Score {
    int64_t main_covered;
    int64_t kept_covered;
    bool covers;
    bool away_from_caller;
    int64_t covered;
    int64_t distance;
    auto operator<=>(const Score&) const = default;
  };
  std::optional<Score> best;
  forms::Corner chosen = inside(wanted);
  auto consider = [&](forms::Corner corner, bool beside_caller) {
    corner = inside(corner);
    const forms::Area place{corner.left, corner.top, width, height};
    const int64_t covered = Covered(place, around.open);
    const int64_t dx = corner.left - wanted.left;
    const int64_t dy = corner.top - wanted.top;
    Score score{around.main ? Overlap(place, *around.main) : 0,
                Covered(place, around.keep_clear),
                covered > 0,
                covered > 0 && !beside_caller,
                covered,
                dx * dx + dy * dy};
    if (!best || score < *best) {
      best = score;
      chosen = corner;
    }
  };

  // A free place, pushed up and left as far as it goes, stands at an edge
  // of the area or of another window on either axis: those corners are
  // enough to find one if there is any.
  std::vector<int> lefts{wanted.left, around.area.left, around.area.Right() - width};
  std::vector<int> tops{wanted.top, around.area.top, around.area.Bottom() - height};
  for (const forms::Area& other : around.open) {
    lefts.insert(lefts.end(),
                 {other.left, other.Right() + kWindowGap, other.left - width - kWindowGap});
    tops.insert(tops.end(),
                {other.top, other.Bottom() + kWindowGap, other.top - height - kWindowGap});
  }
  consider(wanted, false);
  for (int left : lefts) {
    for (int top : tops) consider(forms::Corner{left, top}, false);
  }
  if (const std::optional<forms::Area>& caller = around.caller) {
    // Right of it, under it, left of it, above it.
    consider({caller->Right() + kWindowGap, caller->top}, true);
    consider({caller->left, caller->Bottom() + kWindowGap}, true);
    consider({caller->left - width - kWindowGap, caller->top}, true);
    consider({caller->left, caller->top - height - kWindowGap}, true);
  }
  return chosen;
}

forms::Corner OpeningPlace(const Windows& windows, const forms::Form& window, forms::Corner put) {
  const forms::Screen& screen = windows.App().GetScreen();
  if (!screen.available) return put;
  Surroundings around;
  around.area = *screen.available;
  const std::string caller = CallerOf(window.Name());
  for (const forms::Form* other : windows.App().Forms()) {
    if (other == &window || !other->OnScreen()) continue;
    around.open.push_back(Outer(*other));
    if (other->Name() == window_name::kMain) around.main = Outer(*other);
    if (other->Name() == window_name::kMenu3 || other->Name() == window_name::kMenu4) {
      around.keep_clear.push_back(Outer(*other));
    }
    if (other->Name() == caller) around.caller = Outer(*other);
  }
  return FreePlace(around, window.OuterWidth(), window.OuterHeight(), put);
}

}  // namespace placement
}  // namespace kav34
