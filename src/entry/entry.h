// Entry of new results and corrections of stored ones, without any window.
#pragma once

#include <string>

#include "core/services.h"
#include "core/state.h"
#include "core/status.h"

namespace kav34 {

// True when the text has exactly n characters, each "0" to "9".
bool IsDigitText(const std::string& text, int n);

// Appends draw n (above the count, at most kMaxDraw); draws between the old
// count and n stay empty. The payout is typed in hundreds of yen and stored
// with "00" appended. Nothing is written to disk. False when n is out of range.
bool AddDraw(SharedState& s, GameKind game, int n, const std::string& number,
             const std::string& payout_hundreds);

// Replaces stored draw d (1 to count) and writes the whole history file.
Status CorrectDraw(SharedState& s, GameKind game, int d, const std::string& number,
                   const std::string& payout_hundreds);

// "MM-DD-YYYY / HH:MM:SS".
std::string EntryStamp(const DateTime& now);

// Settings line of the game's entry stamp: 11 / 12.
int StampLine(GameKind game);

// The payout with thousands commas, by the stored text's length; an empty
// text when the game has no pattern for that length.
std::string FormatPayout(GameKind game, const std::string& payout);

}  // namespace kav34
