// Entry of new results and corrections of stored ones, without any window.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/services.h"
#include "core/state.h"
#include "core/status.h"
#include "core/text.h"

namespace kav34 {

// A draw number the histories can hold: 1 to kMaxDraw.
inline bool IsDrawNumber(int draw) { return draw >= 1 && draw <= kMaxDraw; }

// A payout typed in hundreds of yen: digits only, at least 2 (Numbers3) or
// 3 (Numbers4) of them and at most 7, so that a payout stays below 10^9
// yen and every sum of payouts fits.
bool IsPayoutText(GameKind game, const std::string& hundreds);
int MinPayoutChars(GameKind game);
inline constexpr int kMaxPayoutChars = 7;

// The draws that storing `draw` after a history of `count` draws leaves
// empty: "第8回" or "第8回から第9回までの 2 回". For draw > count + 1.
std::string EmptyDrawsText(int count, int draw);

// What is wrong with a draw to store (several at once): each way of
// entering a draw words and orders them for its user.
struct EntryProblems {
  bool draw_range = false;  // not 1 to kMaxDraw
  bool number = false;      // not D digits
  bool payout = false;      // not IsPayoutText
  bool gap = false;         // past the next draw: the draws between stay empty
};
EntryProblems CheckEntry(const GameData& g, int draw, const std::string& number,
                         const std::string& hundreds);

// Stores a draw that CheckEntry passed (a gap only when the user asked for
// it): a stored draw is corrected and written at once with the settings; a
// new one is appended with the entry stamp `now` and written with the
// settings when `save_new`, else kept for 入力終 (the game's unsaved mark
// set). The unsaved mark follows every write: cleared when the history
// reached its file. Announces the draw to s.Followers. The write's status.
Status StoreDraw(SharedState& s, GameKind game, int draw, const std::string& number,
                 const std::string& hundreds, const DateTime& now, bool save_new);

// Appends draw n (above the count, at most kMaxDraw); draws between the old
// count and n stay empty. The payout is typed in hundreds of yen and stored
// with "00" appended. Nothing is written to disk. False when n is out of range.
bool AddDraw(SharedState& s, GameKind game, int n, const std::string& number,
             const std::string& payout_hundreds);

// Replaces stored draw d (1 to count) and writes the whole history file
// (and the settings, see SaveHistoryAndSettings).
Status CorrectDraw(SharedState& s, GameKind game, int d, const std::string& number,
                   const std::string& payout_hundreds);

// Writes the game's history and then the settings, so the draw count in
// the settings never lags behind the file (the backup rule of the next
// start compares against it).
Status SaveHistoryAndSettings(SharedState& s, GameKind game);

// Adds or corrects draws from "DRAW,NUMBER,PAYOUT_YEN" lines (an optional
// header line first, known by its names; UTF-8 with or without a byte order
// mark, or Shift-JIS). A result past the next draw that would leave draws
// no line names empty is refused unless `allow_gap`. A line with an empty number and
// payout ("7,,") is a skipped draw: it may stand for a draw the history
// holds empty or lie past the end (the count grows to it, the draws up to
// it stay empty), but it never empties a stored draw, one of the history
// or one an earlier line of the text gives. Every line is checked before
// anything changes: one bad line refuses the whole text with its line
// number. Nothing is written to disk. `corrected` counts the stored draws
// the text changed, `unchanged` (when given) those it gives as they are.
Status ImportDraws(SharedState& s, GameKind game, std::string_view text, bool allow_gap, int* added,
                   int* corrected, int* unchanged = nullptr);

// ImportDraws and then the history written with the settings (stamped
// with `now` when draws were added) and every draw whose number or payout
// changed announced to s.Followers, as StoreDraw does for one draw.
struct ImportOutcome {
  Status read;   // why the text was refused: then nothing changed
  Status saved;  // the write of the history and the settings
  int added = 0;
  int corrected = 0;
  int unchanged = 0;         // stored draws the text gives as they are
  std::vector<int> changed;  // the draws whose number or payout changed, rising
};
ImportOutcome ImportAndStore(SharedState& s, GameKind game, std::string_view text, bool allow_gap,
                             const DateTime& now);

// The history as a results table: the line "draw,number,payout_yen", then
// one line per draw 1..count with the payout in yen as stored, a skipped
// draw as "N,,". UTF-8, LF line ends: the form of the shipped results, which
// ImportDraws reads back to the same history.
std::string ExportDraws(const GameData& g);

// Draws appended in one go (a results update): each one the next draw
// (count + 1, count + 2 …) and passing CheckEntry. Stamped with `now`,
// written with the settings once, and announced to s.Followers as one
// batch together with `figures_given`, the stored draws (rising, below the
// new ones) that the same update gave dates or payouts. Refused without any
// change or announcement when a draw is not the next one or does not pass
// CheckEntry.
struct NewDraw {
  int draw = 0;
  std::string number;
  std::string hundreds;  // the straight payout in hundreds of yen
};
Status StoreNewDraws(SharedState& s, GameKind game, const std::vector<NewDraw>& draws,
                     const DateTime& now, std::vector<int> figures_given = {});

// The set payouts the two identities give from the straight and the box
// payout (yen): (straight + box) / 2 and box / 2, each rounded down to 100.
long long SetStraightFrom(long long straight, long long box);
long long SetBoxFrom(long long box);

// A payout typed in yen (the payout command, the analysis window's boxes):
// digits with optional thousands commas, at most nine; an empty text is
// DrawDetails::kUnknown (nothing typed). False for anything else. Its bounds
// are DetailsProblem's.
bool ParseTypedYen(std::string_view text, int* yen);

// Why `typed` cannot be the date and other payouts of stored draw `draw`
// (in Japanese, naming the figure), or empty: every payout a multiple of
// 100 yen from 100 up to kMaxDetailYen; no box or set for a number of one repeated
// digit; no mini on Numbers4; the set figures true to the identities with
// the straight and the box (the typed box, else the known one).
std::string DetailsProblem(const GameData& g, int draw, const DrawDetails& typed);
// The same rules for figures of winning number `number` wherever they come
// from (a source's line): `straight` in yen when known, `known` the figures
// already held (a box typed alone is checked against them).
std::string FiguresProblem(GameKind game, std::string_view number,
                           std::optional<long long> straight, const DrawDetails& figures,
                           const DrawDetails& known = {});

// Sets the figures `typed` gives (the others stay) of stored draw `draw`,
// which must pass DetailsProblem, writes the payout file and announces the
// draw as corrected. On a failed write nothing changes.
Status StoreDrawDetails(SharedState& s, GameKind game, int draw, const DrawDetails& typed);

// "MM-DD-YYYY / HH:MM:SS".
std::string EntryStamp(const DateTime& now);

// The payout with thousands commas, by the stored text's length; an empty
// text when the game has no pattern for that length.
std::string FormatPayout(GameKind game, std::string_view payout);

}  // namespace kav34
