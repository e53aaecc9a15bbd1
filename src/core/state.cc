#include "core/state.h"

namespace kav34 {

int Digits(GameKind game) { return game == GameKind::Numbers3 ? 3 : 4; }

GameKind OtherGame(GameKind game) {
  return game == GameKind::Numbers3 ? GameKind::Numbers4 : GameKind::Numbers3;
}

const char* GameName(GameKind game) { return game == GameKind::Numbers3 ? "Numbers3" : "Numbers4"; }

int TenBase(int count) { return count - count % 10; }

#define KAV34_PER_GAME(type, name, f3, f4) \
  type& name(SharedState& s, GameKind game) { return game == GameKind::Numbers3 ? s.f3 : s.f4; }
#define KAV34_PER_GAME_CONST(type, name, f3, f4)          \
  const type& name(const SharedState& s, GameKind game) { \
    return game == GameKind::Numbers3 ? s.f3 : s.f4;      \
  }

KAV34_PER_GAME(DrawColumn, Numbers, N3Numbers, N4Numbers)
KAV34_PER_GAME_CONST(DrawColumn, Numbers, N3Numbers, N4Numbers)
KAV34_PER_GAME(DrawColumn, Payouts, N3Payouts, N4Payouts)
KAV34_PER_GAME_CONST(DrawColumn, Payouts, N3Payouts, N4Payouts)
KAV34_PER_GAME(int, Count, N3Count, N4Count)
KAV34_PER_GAME(int, TenBaseOf, N3TenBase, N4TenBase)
KAV34_PER_GAME(bool, Dirty, N3Dirty, N4Dirty)
KAV34_PER_GAME(bool, Unsaved, N3Unsaved, N4Unsaved)
KAV34_PER_GAME(LayoutTable, LayoutTop, Layout3Top, Layout4Top)
KAV34_PER_GAME(LayoutTable, LayoutLeft, Layout3Left, Layout4Left)
KAV34_PER_GAME_CONST(LayoutTable, LayoutTop, Layout3Top, Layout4Top)
KAV34_PER_GAME_CONST(LayoutTable, LayoutLeft, Layout3Left, Layout4Left)
KAV34_PER_GAME(std::string, SearchCountText, N3SearchCountText, N4SearchCountText)
KAV34_PER_GAME_CONST(std::string, SearchCountText, N3SearchCountText, N4SearchCountText)
KAV34_PER_GAME(int, SearchCount, N3SearchCount, N4SearchCount)
KAV34_PER_GAME(int, PredictFrom, N3PredictFrom, N4PredictFrom)
KAV34_PER_GAME(std::string, AppearanceRange, N3AppearanceRange, N4AppearanceRange)
KAV34_PER_GAME(std::string, PairRange, N3PairRange, N4PairRange)
KAV34_PER_GAME(std::string, DigitCountRange, N3DigitCountRange, N4DigitCountRange)

#undef KAV34_PER_GAME
#undef KAV34_PER_GAME_CONST

int Count(const SharedState& s, GameKind game) {
  return game == GameKind::Numbers3 ? s.N3Count : s.N4Count;
}

namespace {
SettingsLine PerGame(GameKind game, SettingsLine numbers3, SettingsLine numbers4) {
  return game == GameKind::Numbers3 ? numbers3 : numbers4;
}
}  // namespace

SettingsLine CountLine(GameKind game) {
  return PerGame(game, SettingsLine::kN3DrawCount, SettingsLine::kN4DrawCount);
}
SettingsLine RangeOptionLine(GameKind game) {
  return PerGame(game, SettingsLine::kN3RangeOptions, SettingsLine::kN4RangeOptions);
}
SettingsLine StampLine(GameKind game) {
  return PerGame(game, SettingsLine::kN3EntryStamp, SettingsLine::kN4EntryStamp);
}
SettingsLine SearchCountLine(GameKind game) {
  return PerGame(game, SettingsLine::kN3SearchCount, SettingsLine::kN4SearchCount);
}
SettingsLine SearchStartTextLine(GameKind game) {
  return PerGame(game, SettingsLine::kN3SearchStartText, SettingsLine::kN4SearchStartText);
}
SettingsLine SearchStartLine(GameKind game) {
  return PerGame(game, SettingsLine::kN3SearchStart, SettingsLine::kN4SearchStart);
}
SettingsLine DigitCountStateLine(GameKind game) {
  return PerGame(game, SettingsLine::kN3DigitCountState, SettingsLine::kN4DigitCountState);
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

int& PlaceTop(SharedState& s, GameKind game, LayoutSlot slot) {
  return LayoutTop(s, game)[static_cast<int>(slot)];
}

int& PlaceLeft(SharedState& s, GameKind game, LayoutSlot slot) {
  return LayoutLeft(s, game)[static_cast<int>(slot)];
}

void StorePlace(SharedState& s, GameKind game, LayoutSlot slot, int top, int left) {
  PlaceTop(s, game, slot) = top;
  PlaceLeft(s, game, slot) = left;
}

void EnsureDrawCapacity(SharedState& s, GameKind game, int draw) {
  size_t needed = static_cast<size_t>(draw < 0 ? 0 : draw) + 1;
  auto& numbers = Numbers(s, game);
  auto& payouts = Payouts(s, game);
  if (numbers.size() < needed) numbers.resize(needed);
  if (payouts.size() < needed) payouts.resize(needed);
}

GameKind LastGameKind(const SharedState& s) { return s.LastGame.value_or(GameKind::Numbers4); }

int DrawFollowers::Follow(Follower follower) {
  followers_.emplace_back(next_key_, std::move(follower));
  return next_key_++;
}

void DrawFollowers::Unfollow(int key) {
  std::erase_if(followers_, [key](const auto& f) { return f.first == key; });
}

void DrawFollowers::Announce(const StoredDraw& stored) const {
  // A copy: a follower may come or go while the others are told.
  const auto followers = followers_;
  for (const auto& [key, follower] : followers) follower(stored);
}

}  // namespace kav34
