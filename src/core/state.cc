/*
 * Gives the shared state its fixed per-game values, the settings line map, payout lookups checked
 * against the history, layout slot access, draw-column growth and the follower list. Every
 * GameKind switch picks Numbers3 on equality and Numbers4 otherwise. A StoredDraws batch is handed
 * to DrawFollowers::Announce, and followers may read AddedDraws from it.
 */
#include "core/state.h"

#include <algorithm>
#include <stdexcept>

#include "core/text.h"

namespace kav34 {

int Digits(GameKind game) { return game == GameKind::Numbers3 ? 3 : 4; }

GameKind OtherGame(GameKind game) {
  return game == GameKind::Numbers3 ? GameKind::Numbers4 : GameKind::Numbers3;
}

const char* GameName(GameKind game) { return game == GameKind::Numbers3 ? "Numbers3" : "Numbers4"; }

int TenBase(int count) { return count - count % 10; }

std::string& SettingsRecord::Line(int n) {
  // Lines 5-14 and 17-20 come in pairs, the Numbers3 line first.
  using G = GameSettings;
  static constexpr std::string G::*kPairs[] = {
      &G::SearchCount,     &G::DrawCount,   &G::RangeOptions,   &G::EntryStamp,
      &G::SearchStartText, &G::SearchStart, &G::DigitCountState};
  if (n >= 1 && n <= 3) return kept_.at(static_cast<size_t>(n - 1));
  if (n == 4) return Version;
  if (n == 15 || n == 16) return kept_.at(static_cast<size_t>(n - 12));
  if (n < 5 || n > kLines) throw std::out_of_range("settings line " + std::to_string(n));
  const int pair = n < 15 ? (n - 5) / 2 : 5 + (n - 17) / 2;
  return games_[n % 2 == 1 ? 0 : 1].*kPairs[pair];
}

const char* HistoryFile(GameKind game) {
  return game == GameKind::Numbers3 ? "WKAVD3.DAT" : "WKAVD4.DAT";
}
const char* LayoutFile(GameKind game) {
  return game == GameKind::Numbers3 ? "WKAVAD3.DAT" : "WKAVAD4.DAT";
}

const char* BackupFile(GameKind game) {
  return game == GameKind::Numbers3 ? "WKAVD3.kav" : "WKAVD4.kav";
}

const char* DetailsFile(GameKind game) {
  return game == GameKind::Numbers3 ? "WKAVP3.DAT" : "WKAVP4.DAT";
}

DrawDetails DetailsOf(const GameData& g, int draw) {
  DrawDetails known;
  // Draw 0 or below, or past the payout figures, gives the all-unknown record with date 0.
  if (draw < 1 || static_cast<size_t>(draw) >= g.Details.size()) return known;
  const DrawDetails& held = g.Details[static_cast<size_t>(draw)];
  known.date = held.date;
  const std::string_view number = static_cast<size_t>(draw) < g.Numbers.size()
                                      ? g.Numbers[static_cast<size_t>(draw)]
                                      : std::string_view();
  // Payouts count only within Count and when the history entry is digits of the same value:
  // held.number 191 with "191" returns all, with "192" or a skipped draw only the date.
  if (draw > g.Count || number.empty() || !IsAsciiDigits(number) ||
      NumericValue(number) != held.number) {
    return known;
  }
  return held;
}

int PlaceTop(const SharedState& s, GameKind game, LayoutSlot slot) {
  return s.Game(game).LayoutTop[static_cast<int>(slot)];
}

int PlaceLeft(const SharedState& s, GameKind game, LayoutSlot slot) {
  return s.Game(game).LayoutLeft[static_cast<int>(slot)];
}

void StorePlace(SharedState& s, GameKind game, LayoutSlot slot, int top, int left) {
  s.Game(game).LayoutTop[static_cast<int>(slot)] = top;
  s.Game(game).LayoutLeft[static_cast<int>(slot)] = left;
}

void EnsureDrawCapacity(SharedState& s, GameKind game, int draw) {
  // The +1 makes index draw itself valid; a negative draw still leaves entry 0, and columns never
  // shrink.
  size_t needed = static_cast<size_t>(draw < 0 ? 0 : draw) + 1;
  auto& numbers = s.Game(game).Numbers;
  auto& payouts = s.Game(game).Payouts;
  if (numbers.size() < needed) numbers.resize(needed);
  if (payouts.size() < needed) payouts.resize(needed);
}

GameKind LastGameKind(const SharedState& s) { return s.LastGame.value_or(GameKind::Numbers4); }

int DrawFollowers::Follow(Follower follower) {
  followers_.emplace_back(next_key_, std::move(follower));
  // Keys start at 1 and only grow, so none is reused; Unfollow with an unknown key removes
  // nothing.
  return next_key_++;
}

void DrawFollowers::Unfollow(int key) {
  std::erase_if(followers_, [key](const auto& f) { return f.first == key; });
}

std::vector<int> StoredDraws::AddedDraws() const {
  if (first_added == 0) return {};
  // Needs draws rising: {5, 7, 8, 9} with first_added 8 gives {8, 9}.
  return {std::lower_bound(draws.begin(), draws.end(), first_added), draws.end()};
}

void DrawFollowers::Announce(const StoredDraws& stored) const {
  if (stored.draws.empty()) return;
  // A copy: a follower may come or go while the others are told.
  const auto followers = followers_;
  for (const auto& [key, follower] : followers) follower(stored);
}

}  // namespace kav34
