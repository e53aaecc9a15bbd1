// Both games' real results as a history to backtest.
#pragma once

#include "core/install.h"
#include "core/state.h"

namespace kav34::testing {

// The real draws 1-7054 of both games with their payouts, the other bet
// types' and dates included; the search count is the default 10.
inline const SharedState& RealHistories() {
  static const SharedState state = [] {
    SharedState s;
    for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
      const ResultList& draws = DefaultResults(game);
      const int count = static_cast<int>(draws.size());
      EnsureDrawCapacity(s, game, count);
      for (int k = 1; k <= count; ++k) {
        s.Game(game).Numbers.Set(k, draws[static_cast<size_t>(k - 1)].first);
        s.Game(game).Payouts.Set(k, draws[static_cast<size_t>(k - 1)].second);
      }
      s.Game(game).Count = count;
      s.Game(game).Details = DefaultDetails(game);
    }
    return s;
  }();
  return state;
}

}  // namespace kav34::testing
