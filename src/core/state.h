// The one process-wide record every window works on: paths, both draw
// histories, the settings record with its cached lines, both window layouts
// and the flags that carry values from one window to another.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/draw_column.h"
#include "core/fileops.h"
#include "core/lock.h"

namespace kav34 {

enum class GameKind { Numbers3, Numbers4 };

// Number of digits of a winning number: 3 or 4.
int Digits(GameKind game);
GameKind OtherGame(GameKind game);
// "Numbers3" or "Numbers4".
const char* GameName(GameKind game);

// count - (count mod 10): 6012 gives 6010.
int TenBase(int count);

// One game's lines of the settings file, by what they hold.
struct GameSettings {
  std::string SearchCount;      // prediction search count, as typed
  std::string DrawCount;        // " 6012": a blank and the digits
  std::string RangeOptions;     // appearance, pair, digit count option digits + "000"
  std::string EntryStamp;       // "MM-DD-YYYY / HH:MM:SS" of the last entry
  std::string SearchStartText;  // same-number search range start, as typed
  std::string SearchStart;      // the same as a number, " 1920"
  std::string DigitCountState;  // digit count table state, "OK" or "NO"
  bool operator==(const GameSettings&) const = default;
};

// The settings file (WKAVPW.DAT): read once into this record, written from
// it, line for line as read.
class SettingsRecord {
 public:
  static constexpr int kLines = 20;
  std::string Version;  // the main window's version label
  GameSettings& Game(GameKind game) { return games_[game == GameKind::Numbers3 ? 0 : 1]; }
  const GameSettings& Game(GameKind game) const {
    return games_[game == GameKind::Numbers3 ? 0 : 1];
  }
  // The file's line n (1-20) in this record: where each line lives is
  // written down here only.
  std::string& Line(int n);
  const std::string& Line(int n) const { return const_cast<SettingsRecord*>(this)->Line(n); }
  bool operator==(const SettingsRecord&) const = default;

 private:
  // Lines 1-3, 15 and 16 hold nothing the program reads; they are written
  // back as read.
  std::array<std::string, 5> kept_;
  std::array<GameSettings, 2> games_;
};

// Window places in twips, slots 1 to 250 (index 0 unused); slots 1-100 live
// in the layout file.
using LayoutTable = std::array<int, 251>;
inline constexpr int kLayoutFileSlots = 100;

// Draw numbers run 1-9999: the draw boxes take four characters.
inline constexpr int kMaxDraw = 9999;

// Draws just stored in a game's history, told at once: one typed draw is a
// batch of one, an update or an import one batch however many draws it
// stored. `draws` rise; those from `first_added` on were appended at the
// end (0: none was), the others corrected or given their figures.
struct StoredDraws {
  GameKind game = GameKind::Numbers3;
  std::vector<int> draws;
  int first_added = 0;

  bool Added() const { return first_added != 0; }
  // The draws appended, in order (none when nothing was).
  std::vector<int> AddedDraws() const;
};

// Who follows the draws stored in the histories: every way of storing
// draws announces them here, once per batch, and whatever shows figures of the history (the
// windows, the purchase ledger) follows instead of being called by the
// code that stored it.
class DrawFollowers {
 public:
  using Follower = std::function<void(const StoredDraws&)>;
  DrawFollowers() = default;
  // Followers belong to the state they follow: a copy of the state (a
  // snapshot for a computation) has none, and an assignment keeps them.
  DrawFollowers(const DrawFollowers&) {}
  DrawFollowers& operator=(const DrawFollowers&) { return *this; }
  // Returns the key that Unfollow takes.
  int Follow(Follower follower);
  void Unfollow(int key);
  // Tells every follower, in the order they came; an empty batch is not told.
  void Announce(const StoredDraws& stored) const;

 private:
  std::vector<std::pair<int, Follower>> followers_;
  int next_key_ = 1;
};

// The largest payout a payout file or a source may give, in yen.
inline constexpr int kMaxDetailYen = 100'000'000;

// What a draw paid besides the straight, and its date: the figures of the
// game's payout file (DetailsFile). kUnknown where the figure is not known,
// and for box and set of a number that is not sold so (333, 5555).
struct DrawDetails {
  static constexpr int kUnknown = -1;
  int date = 0;  // YYYYMMDD, 0 when not known
  // The winning number these payouts belong to, as a value (191 for "191");
  // payouts of another number than the history's are not the draw's.
  int number = kUnknown;
  int box = kUnknown;
  int set_straight = kUnknown;
  int set_box = kUnknown;
  int mini = kUnknown;  // Numbers3 only

  bool operator==(const DrawDetails&) const = default;
};

// Everything the program holds of one game: its history, the figures read
// from the settings for it, its window layout and whether memory is ahead
// of the files. Logic that works on one game takes this record (const).
struct GameData {
  explicit GameData(GameKind kind) : Kind(kind) {}
  GameKind Kind;

  // The history: entry k is draw k (entry 0 unused); an empty entry is a
  // skipped draw. Both columns hold at least Count + 1 entries and grow as
  // draws are added.
  DrawColumn Numbers;
  DrawColumn Payouts;
  int Count = 0;
  int TenBase = 0;  // fixed at start-up
  // The payout file's figures: entry k is draw k (entry 0 unused); it may
  // be shorter than the history (the draws past it are not known) or
  // longer (figures written for draws the history does not hold yet).
  std::vector<DrawDetails> Details;

  // The prediction's search count as typed, its value, and the first draw
  // it searches from.
  std::string SearchCountText;
  int SearchCount = 0;
  int PredictFrom = 0;
  // The option digits of the appearance, pair and digit-count windows.
  std::string AppearanceRange;
  std::string PairRange;
  std::string DigitCountRange;

  LayoutTable LayoutTop{};
  LayoutTable LayoutLeft{};

  // The history changed in this menu session and END writes it (with the
  // game's layout).
  bool Dirty = false;
  // Draws entered or corrected that are not in the history file yet. Unlike
  // the dirty flag, nothing but a successful write of the history clears it.
  bool Unsaved = false;
};

// The data folder and everything a write into it needs: where the files
// are, the lock while this program may write, the file system every change
// of the disk goes through, and the files it must never overwrite.
struct DataFolder {
  // Folder all mapped Windows paths live under (see paths.h).
  std::string RootDir;
  // Paths, each with a trailing separator.
  std::string DataDir;
  std::string ProgramFilesDir;
  std::string KavTempDir;

  // Every change of the disk goes through this file system.
  FileSystem* Files = &RealFiles();
  // The data folder's lock while this program may write it.
  std::shared_ptr<DataFolderLock> Lock;
  // Another program holds the data folder: this run only reads; start-up
  // repairs nothing and no file is written.
  bool ReadOnly = false;
  // Files that exist but could not be read or parsed in this run; they are
  // never overwritten, so a fault in a file cannot turn into data loss.
  std::set<std::string> UnreadableFiles;
};

struct SharedState {
  DataFolder Folder;

  // N3Numbers, N3Count … live in Game(GameKind::Numbers3), the Numbers4
  // twins in Game(GameKind::Numbers4).
  GameData& Game(GameKind game) { return games_[game == GameKind::Numbers3 ? 0 : 1]; }
  const GameData& Game(GameKind game) const { return games_[game == GameKind::Numbers3 ? 0 : 1]; }

  SettingsRecord Settings;
  std::string LastEveryDrawRecord;

  // The game whose menu was opened last; none since start-up or Reset.
  std::optional<GameKind> LastGame;
  // The game whose menu the last game-button press opened; none when that
  // press closed a menu (the help button shows this menu again).
  std::optional<GameKind> OpenMenu;
  int MainTop = 0;
  int MainLeft = 0;
  int StatsRangeStart = 0;

  // What start-up had to report: the count message shown in the main
  // window's version label, and faults of files it could not read.
  std::string StartupMessage;
  std::vector<std::string> StartupErrors;
  // Both histories were read completely.
  bool HistoriesLoaded = false;

  // Told of every draw stored (entry/entry.h StoreDraw).
  DrawFollowers Followers;

 private:
  std::array<GameData, 2> games_{GameData(GameKind::Numbers3), GameData(GameKind::Numbers4)};
};

// Fixed per-game values.
const char* HistoryFile(GameKind game);  // "WKAVD3.DAT" / "WKAVD4.DAT"
const char* LayoutFile(GameKind game);   // "WKAVAD3.DAT" / "WKAVAD4.DAT"
const char* BackupFile(GameKind game);   // "WKAVD3.kav" / "WKAVD4.kav"
const char* DetailsFile(GameKind game);  // "WKAVP3.DAT" / "WKAVP4.DAT"

// What draw `draw` paid besides the straight, as far as known: the date
// always, the payouts only when they belong to the history's number of the
// draw (else, and past the figures held, unknown).
DrawDetails DetailsOf(const GameData& g, int draw);

// The slots of a game's layout table that hold a window's place. Slots
// 20-26, 30-36 … 60-66 hold saved copies of slots 1-7, one set per screen
// size (LayoutSetOffset); they are addressed by number.
enum class LayoutSlot {
  kMenu = 1,
  kAppearance = 2,
  kDigitCount = 3,
  kPayoutList = 4,
  kSearch = 5,
  kPrediction = 6,
  kPairs = 7,
  kHelp = 10,    // in the Numbers3 table only
  kCheck3 = 18,  // the Numbers3 winning check, in the Numbers3 table
  kCheck4 = 19,  // the Numbers4 winning check, in the Numbers4 table
};

// A window's place (top, left in twips) in a slot of the game's layout.
int PlaceTop(const SharedState& s, GameKind game, LayoutSlot slot);
int PlaceLeft(const SharedState& s, GameKind game, LayoutSlot slot);
void StorePlace(SharedState& s, GameKind game, LayoutSlot slot, int top, int left);

// Makes sure draw numbers 1 to draw are addressable in both arrays.
void EnsureDrawCapacity(SharedState& s, GameKind game, int draw);

// The game that LastGame names; Numbers4 when there is none.
GameKind LastGameKind(const SharedState& s);

}  // namespace kav34
