// Prediction record files: one per game and mode in the data folder, one
// quoted record per line, oldest first. A record is the prediction text (the
// five rows' 5 x D digits) followed by the date "MM-DD-YYYY".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/services.h"
#include "core/state.h"
#include "core/status.h"

namespace kav34 {

// Where the search range of a prediction ends: at the newest draw
// ("毎回予想") or at the ten-base ("十回予想").
enum class PredictMode { EveryDraw, TenDraw };

// "WKAV3FILm.DAT", "WKAV3FILt.DAT", "WKAV4FILm.DAT" or "WKAV4FILt.DAT".
const char* RecordFile(GameKind game, PredictMode mode);
// Records a list takes: 99 for the Numbers3 ten-draw list, 100 for the others.
int RecordCapacity(GameKind game, PredictMode mode);

// Entries 1 to count of one mode's list: element 0 is entry 1.
using RecordList = std::vector<std::string>;

// Reads the mode's record file into the list. A missing file is created
// empty. A file holding more records than the list takes fills the list and
// stays as it is on disk: the full list refuses every append, so the lines
// beyond it are never lost by a rewrite. A file that cannot be read or
// parsed leaves the records before the fault in the list, is reported, and
// is not overwritten (it joins DataFolder::UnreadableFiles until it reads
// cleanly again), since a rewrite from the list would drop the rest.
Status ReadRecordList(SharedState& s, GameKind game, PredictMode mode, RecordList* list);

// "0123456789..." + "MM-DD-YYYY".
std::string RecordText(std::string_view prediction, const DateTime& date);

enum class RecordOutcome {
  kStored,      // appended and the file rewritten ("OK")
  kIncomplete,  // the prediction is not 5 x D digits: nothing to record
  kDuplicate,   // the same prediction as the last one recorded ("同番")
  kFull,        // the list holds RecordCapacity records ("100")
  kNotWritten,  // the file could not be written; nothing changed
};

// Appends the prediction with the date to the mode's list and rewrites the
// mode's file with the whole list. The Numbers3 every-draw list refuses a
// prediction equal to LastEveryDrawRecord (the last every-draw record of
// this run); every other list refuses one equal to the prediction text of
// its last entry. An every-draw record of either game becomes
// LastEveryDrawRecord. Returns an error only when the file could not be
// written; the list and LastEveryDrawRecord then stay unchanged, so the
// window never counts a record that is not on disk.
Status AppendRecord(SharedState& s, GameKind game, PredictMode mode, std::string_view prediction,
                    const DateTime& date, RecordList* list, RecordOutcome* outcome);

}  // namespace kav34
