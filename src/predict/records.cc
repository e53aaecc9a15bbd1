/*
 * Reads and writes the prediction record lists of each game and mode. ReadRecordList fills a list
 * from its file, and AppendRecord checks a new prediction against it, appends it and rewrites the
 * file from the whole list. Both share SharedState: the folder's set of unreadable files and the
 * last every-draw record.
 */
#include "predict/records.h"

#include "core/datafiles.h"
#include "core/fileops.h"
#include "core/seqfile.h"
#include "core/text.h"

namespace kav34 {
namespace {

// Each entry becomes one single-field record, so the file is always rebuilt from the whole list
// rather than appended to.
Status WriteRecordFile(SharedState& s, const std::string& path, const RecordList& list) {
  TextFileWriter writer;
  for (const std::string& entry : list) writer.WriteRecord({std::string_view(entry)});
  return GuardedCommit(s.Folder, path, writer);
}

}  // namespace

const char* RecordFile(GameKind game, PredictMode mode) {
  if (game == GameKind::Numbers3) {
    return mode == PredictMode::EveryDraw ? "WKAV3FILm.DAT" : "WKAV3FILt.DAT";
  }
  return mode == PredictMode::EveryDraw ? "WKAV4FILm.DAT" : "WKAV4FILt.DAT";
}

int RecordCapacity(GameKind game, PredictMode mode) {
  return game == GameKind::Numbers3 && mode == PredictMode::TenDraw ? 99 : 100;
}

Status ReadRecordList(SharedState& s, GameKind game, PredictMode mode, RecordList* list) {
  list->clear();
  const std::string path = s.Folder.DataDir + RecordFile(game, mode);
  // All four files belong in the data folder; one that went missing starts
  // again as an empty list.
  if (!FileExists(path)) return WriteRecordFile(s, path, *list);

  TextFileReader reader;
  Status status = reader.Open(path);
  std::vector<std::string> fields;
  const int capacity = RecordCapacity(game, mode);
  // Stopping at capacity leaves any extra lines on disk unread.
  while (status.ok() && static_cast<int>(list->size()) < capacity && !reader.AtEnd()) {
    status = reader.ReadRecord(1, &fields);
    if (status.ok()) list->push_back(std::move(fields[0]));
  }
  // Membership in UnreadableFiles follows the latest read, so a file that reads cleanly again
  // leaves the set.
  if (status.ok()) {
    s.Folder.UnreadableFiles.erase(path);
  } else {
    s.Folder.UnreadableFiles.insert(path);
  }
  return status;
}

std::string RecordText(std::string_view prediction, const DateTime& date) {
  return std::string(prediction) + DateText(date);
}

Status AppendRecord(SharedState& s, GameKind game, PredictMode mode, std::string_view prediction,
                    const DateTime& date, RecordList* list, RecordOutcome* outcome) {
  const int length = 5 * Digits(game);
  if (static_cast<int>(prediction.size()) != length || !IsAsciiDigits(prediction)) {
    *outcome = RecordOutcome::kIncomplete;
    return Status::Ok();
  }
  // Other lists compare only the first 5 x D characters of the last entry, which drops its date
  // suffix.
  const bool duplicate = game == GameKind::Numbers3 && mode == PredictMode::EveryDraw
                             ? prediction == s.LastEveryDrawRecord
                             : !list->empty() && Left(list->back(), length) == prediction;
  if (duplicate) {
    *outcome = RecordOutcome::kDuplicate;
    return Status::Ok();
  }
  // Duplicate is checked before full, so a full list still reports a repeated prediction as
  // kDuplicate.
  if (static_cast<int>(list->size()) >= RecordCapacity(game, mode)) {
    *outcome = RecordOutcome::kFull;
    return Status::Ok();
  }

  // The entry is pushed first because the file is written from the list, and popped again if the
  // write fails.
  list->push_back(RecordText(prediction, date));
  Status written = WriteRecordFile(s, s.Folder.DataDir + RecordFile(game, mode), *list);
  if (!written.ok()) {
    list->pop_back();
    *outcome = RecordOutcome::kNotWritten;
    return written;
  }
  if (mode == PredictMode::EveryDraw) s.LastEveryDrawRecord = std::string(prediction);
  *outcome = RecordOutcome::kStored;
  return Status::Ok();
}

}  // namespace kav34
