#include "core/datafiles.h"

#include <algorithm>
#include <optional>
#include <span>

#include "core/cp932.h"
#include "core/fileops.h"
#include "core/text.h"

namespace kav34 {
namespace {

constexpr const char* kSettingsFile = "WKAVPW.DAT";

// Keeps the first failure while the caller goes on with the rest.
void Keep(Status* first, const Status& s) {
  if (first->ok() && !s.ok()) *first = s;
}

// A file that is there (whatever it is) but failed to read or parse is
// remembered, so this run never overwrites it.
void MarkUnreadable(SharedState& s, const std::string& path, const Status& status) {
  if (!status.ok() && status.kind() != ErrorKind::kNotFound) s.Folder.UnreadableFiles.insert(path);
}

}  // namespace

Status GuardedCommit(DataFolder& folder, const std::string& path, const TextFileWriter& writer) {
  if (folder.ReadOnly) {
    return Status::Error(ErrorKind::kBusy,
                         FileName(path) + " は別のプログラムが使用中のため書き込みません");
  }
  if (folder.UnreadableFiles.count(path) != 0) {
    return Status::Error(ErrorKind::kWriteFailed,
                         FileName(path) + " は起動時に読めなかったため書き込みません");
  }
  return writer.Commit(*folder.Files, path);
}

Status ReadHistoryFile(const std::string& path, DrawColumn* numbers, DrawColumn* payouts,
                       int* records) {
  std::string bytes;
  Status read = ReadWholeFile(path, &bytes);
  if (!read.ok()) bytes.clear();  // nothing of an unreadable file counts
  Status parsed = ReadHistoryBytes(bytes, FileName(path), numbers, payouts, records);
  return read.ok() ? parsed : read;
}

namespace {

// A record as the program writes it, "A","B" with no quote inside either,
// at `start`: its two fields and where the next line starts. False for any
// other line, which the general field splitting reads to the same fields.
bool ReadQuotedPair(std::string_view bytes, size_t start, std::string_view* a, std::string_view* b,
                    size_t* next) {
  const char* const p = bytes.data();
  const size_t size = bytes.size();
  // Where a quoted field ends: its closing quote, or a line end that
  // leaves it unclosed.
  auto field_end = [&](size_t i) {
    while (i < size && p[i] != '"' && p[i] != '\n' && p[i] != '\r') ++i;
    return i;
  };
  if (start >= size || p[start] != '"') return false;
  size_t i = field_end(start + 1);
  if (size - i < 3 || p[i] != '"' || p[i + 1] != ',' || p[i + 2] != '"') return false;
  *a = bytes.substr(start + 1, i - start - 1);
  const size_t b_start = i + 3;
  i = field_end(b_start);
  if (i == size || p[i] != '"') return false;
  *b = bytes.substr(b_start, i - b_start);
  ++i;
  if (i < size && p[i] != '\n' && p[i] != '\r') return false;
  *next = i == size ? size : i + (p[i] == '\r' && i + 1 < size && p[i + 1] == '\n' ? 2 : 1);
  return true;
}

// A history file in ASCII (as the program writes them) in one pass: lines
// and fields are views into the bytes, the arrays are sized once, and only
// the two fields of each record are copied. Reads exactly as the general
// reader does, errors included.
Status ReadAsciiHistory(std::string_view bytes, const std::string& name, DrawColumn* numbers,
                        DrawColumn* payouts, int* records) {
  *records = 0;
  // Blank lines at the very end (an editor's trailing newline) carry nothing.
  while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.remove_suffix(1);
  // A record takes two bytes at least (",", a line end). Entry 0, the draws,
  // and room for the draws a run adds.
  const size_t room = std::min(bytes.size() / 2 + 1, static_cast<size_t>(kMaxDraw)) + 1 + 200;
  // Either column's texts are shorter than the file.
  numbers->clear();
  payouts->clear();
  numbers->reserve(room, bytes.size());
  payouts->reserve(room, bytes.size());
  numbers->push_back("");
  payouts->push_back("");
  std::vector<std::string_view> fields;
  std::string reason;
  size_t start = 0;
  for (int line = 1; start < bytes.size(); ++line) {
    std::string_view number, payout;
    if (!ReadQuotedPair(bytes, start, &number, &payout, &start)) {
      size_t end = start;
      while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
      const std::string_view text = bytes.substr(start, end - start);
      start = end + (bytes.substr(end, 2) == "\r\n" ? 2 : 1);
      if (!SplitFieldViews(text, &fields, &reason)) return LineError(name, line, reason);
      if (fields.size() != 2) return LineError(name, line, FieldCountReason(fields.size(), 2));
      number = fields[0];
      payout = fields[1];
    }
    if (*records == kMaxDraw) return LineError(name, line, "抽選回は 9999 までです");
    ++*records;
    numbers->push_back(number);
    payouts->push_back(payout);
  }
  return Status::Ok();
}

}  // namespace

Status ReadHistoryBytes(std::string_view bytes, const std::string& name, DrawColumn* numbers,
                        DrawColumn* payouts, int* records) {
  if (!IsAscii(bytes)) return ReadHistoryWithReader(bytes, name, numbers, payouts, records);
  return ReadAsciiHistory(bytes, name, numbers, payouts, records);
}

Status ReadHistoryWithReader(std::string_view bytes, const std::string& name, DrawColumn* numbers,
                             DrawColumn* payouts, int* records) {
  *records = 0;
  numbers->clear();
  payouts->clear();
  numbers->push_back("");
  payouts->push_back("");
  TextFileReader reader;
  reader.OpenBytes(bytes, name);
  Status status;
  std::vector<std::string> fields;
  while (status.ok() && !reader.AtEnd()) {
    status = reader.ReadRecord(2, &fields);
    if (!status.ok()) break;
    if (*records == kMaxDraw) {
      status = reader.ErrorAt(reader.line_number(), "抽選回は 9999 までです");
      break;
    }
    ++*records;
    // The arrays grow with what is read, never by a count from elsewhere.
    numbers->push_back(fields[0]);
    payouts->push_back(fields[1]);
  }
  return status;
}

Status LoadDrawHistory(SharedState& s, GameKind game, int* records) {
  const std::string path = s.Folder.DataDir + HistoryFile(game);
  Status status = ReadHistoryFile(path, &s.Game(game).Numbers, &s.Game(game).Payouts, records);
  // Room for the draws entered in this run.
  EnsureDrawCapacity(s, game, *records + 200);
  MarkUnreadable(s, path, status);
  return status;
}

Status SaveDrawHistory(SharedState& s, GameKind game) {
  const int count = s.Game(game).Count;
  EnsureDrawCapacity(s, game, count);
  const auto& numbers = s.Game(game).Numbers;
  const auto& payouts = s.Game(game).Payouts;
  TextFileWriter writer;
  for (int k = 1; k <= count; ++k) writer.WriteRecord({numbers[k], payouts[k]});
  return GuardedCommit(s.Folder, s.Folder.DataDir + HistoryFile(game), writer);
}

namespace {

// The fields of a payout line after the date and the number.
int DetailsFields(GameKind game) { return game == GameKind::Numbers3 ? 6 : 5; }

// A payout field: empty (unknown) or whole yen up to kMaxDetailYen.
bool ReadYen(std::string_view field, int* yen) {
  if (field.empty()) {
    *yen = DrawDetails::kUnknown;
    return true;
  }
  if (field.size() > 9 || !IsAsciiDigits(field)) return false;
  long long value = 0;
  for (char c : field) value = value * 10 + (c - '0');
  if (value > kMaxDetailYen) return false;
  *yen = static_cast<int>(value);
  return true;
}

std::string YenField(int yen) { return yen == DrawDetails::kUnknown ? "" : std::to_string(yen); }

// One record of a payout file (its fields, DetailsFields(game) of them) as
// a draw's figures, or why not.
std::optional<std::string> ReadDetails(std::span<const std::string_view> f, GameKind game,
                                       DrawDetails* d) {
  if (!f[0].empty() && (d->date = ParseIsoDate(f[0])) == 0) {
    return "日付 \"" + std::string(f[0]) + "\" が YYYY-MM-DD ではありません";
  }
  if (!f[1].empty()) {
    if (!IsAsciiDigits(f[1]) || Len(f[1]) != Digits(game)) {
      return "当せん番号 \"" + std::string(f[1]) + "\" が " + std::to_string(Digits(game)) +
             " 桁の数字ではありません";
    }
    d->number = NumericValue(f[1]);
  }
  int* const yen[] = {&d->box, &d->set_straight, &d->set_box, &d->mini};
  for (int k = 2; k < DetailsFields(game); ++k) {
    if (!ReadYen(f[static_cast<size_t>(k)], yen[k - 2])) {
      return "配当 \"" + std::string(f[static_cast<size_t>(k)]) +
             "\" が 0 から 100,000,000 円までの金額ではありません";
    }
  }
  return std::nullopt;
}

// A payout file in ASCII (as the program writes it) in one pass over views
// of its lines; false, with nothing to say, at the first line it cannot
// take, which the general reader then reads again and names.
bool ReadAsciiDetails(std::string_view bytes, GameKind game, std::vector<DrawDetails>* details) {
  while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.remove_suffix(1);
  details->assign(1, DrawDetails{});
  details->reserve(std::min(bytes.size() / 8, static_cast<size_t>(kMaxDraw)) + 2);
  std::vector<std::string_view> fields;
  std::string reason;
  size_t start = 0;
  for (int line = 1; start < bytes.size(); ++line) {
    size_t end = start;
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
    const std::string_view text = bytes.substr(start, end - start);
    start = end + (bytes.substr(end, 2) == "\r\n" ? 2 : 1);
    DrawDetails d;
    if (line > kMaxDraw || !SplitFieldViews(text, &fields, &reason) ||
        fields.size() != static_cast<size_t>(DetailsFields(game)) ||
        ReadDetails(fields, game, &d)) {
      return false;
    }
    details->push_back(d);
  }
  return true;
}

}  // namespace

Status ReadDetailsBytes(std::string_view bytes, const std::string& name, GameKind game,
                        std::vector<DrawDetails>* details) {
  if (IsAscii(bytes) && ReadAsciiDetails(bytes, game, details)) return Status::Ok();
  return ReadDetailsWithReader(bytes, name, game, details);
}

Status ReadDetailsWithReader(std::string_view bytes, const std::string& name, GameKind game,
                             std::vector<DrawDetails>* details) {
  details->assign(1, DrawDetails{});
  TextFileReader reader;
  reader.OpenBytes(bytes, name);
  std::vector<std::string> f;
  while (!reader.AtEnd()) {
    Status status = reader.ReadRecord(DetailsFields(game), &f);
    if (!status.ok()) return status;
    const int line = reader.line_number();
    if (line > kMaxDraw) return reader.ErrorAt(line, "抽選回は 9999 までです");
    const std::vector<std::string_view> views(f.begin(), f.end());
    DrawDetails d;
    if (std::optional<std::string> why = ReadDetails(views, game, &d)) {
      return reader.ErrorAt(line, *why);
    }
    details->push_back(d);
  }
  return Status::Ok();
}

TextFileWriter DetailsWriter(GameKind game, const std::vector<DrawDetails>& details) {
  TextFileWriter writer;
  const int digits = Digits(game);
  for (size_t k = 1; k < details.size(); ++k) {
    const DrawDetails& d = details[k];
    const std::string date = d.date == 0 ? "" : IsoDateText(d.date);
    std::string number;
    if (d.number != DrawDetails::kUnknown) {
      number = std::to_string(d.number);
      number.insert(0, static_cast<size_t>(std::max(0, digits - Len(number))), '0');
    }
    const std::string box = YenField(d.box), set_straight = YenField(d.set_straight),
                      set_box = YenField(d.set_box), mini = YenField(d.mini);
    if (game == GameKind::Numbers3) {
      writer.WriteRecord({date, number, box, set_straight, set_box, mini});
    } else {
      writer.WriteRecord({date, number, box, set_straight, set_box});
    }
  }
  return writer;
}

Status LoadDrawDetails(SharedState& s, GameKind game) {
  const std::string path = s.Folder.DataDir + DetailsFile(game);
  std::vector<DrawDetails>& details = s.Game(game).Details;
  std::string bytes;
  Status status = ReadWholeFile(path, &bytes);
  if (status.ok()) status = ReadDetailsBytes(bytes, DetailsFile(game), game, &details);
  if (status.ok()) return status;
  details.clear();
  // A folder from before the payout files has none: nothing is known yet.
  if (status.kind() == ErrorKind::kNotFound) return Status::Ok();
  MarkUnreadable(s, path, status);
  return status;
}

Status SaveDrawDetails(SharedState& s, GameKind game) {
  return GuardedCommit(s.Folder, s.Folder.DataDir + DetailsFile(game),
                       DetailsWriter(game, s.Game(game).Details));
}

Status ReadSettingsFile(const std::string& path, SettingsRecord* record) {
  TextFileReader reader;
  Status status = reader.Open(path);
  std::vector<std::string> fields;
  for (int line = 1; status.ok() && line <= SettingsRecord::kLines; ++line) {
    status = reader.ReadRecord(1, &fields);
    if (status.ok()) record->Line(line) = std::move(fields[0]);
  }
  return status;
}

Status LoadSettings(SharedState& s) {
  const std::string path = s.Folder.DataDir + kSettingsFile;
  Status status = ReadSettingsFile(path, &s.Settings);
  // Also a missing settings file is never written in this run: what would
  // be written is a record of empty lines, not the user's settings.
  if (!status.ok()) s.Folder.UnreadableFiles.insert(path);
  return status;
}

TextFileWriter SettingsWriter(const SettingsRecord& record) {
  TextFileWriter writer;
  for (int line = 1; line <= SettingsRecord::kLines; ++line)
    writer.WriteRecord({record.Line(line)});
  return writer;
}

Status SaveSettings(SharedState& s) {
  return GuardedCommit(s.Folder, s.Folder.DataDir + kSettingsFile, SettingsWriter(s.Settings));
}

Status LoadLayout(SharedState& s, GameKind game) {
  const std::string path = s.Folder.DataDir + LayoutFile(game);
  TextFileReader reader;
  Status status = reader.Open(path);
  std::vector<int> place;
  for (int slot = 1; status.ok() && slot <= kLayoutFileSlots; ++slot) {
    status = reader.ReadNumbers(2, &place);
    if (status.ok()) {
      s.Game(game).LayoutTop[slot] = place[0];
      s.Game(game).LayoutLeft[slot] = place[1];
    }
  }
  MarkUnreadable(s, path, status);
  return status;
}

Status LoadLayouts(SharedState& s) {
  Status first;
  Keep(&first, LoadLayout(s, GameKind::Numbers3));
  Keep(&first, LoadLayout(s, GameKind::Numbers4));
  return first;
}

Status SaveLayout(SharedState& s, GameKind game) {
  TextFileWriter writer;
  for (int slot = 1; slot <= kLayoutFileSlots; ++slot) {
    writer.WriteRecord({static_cast<long long>(s.Game(game).LayoutTop[slot]),
                        static_cast<long long>(s.Game(game).LayoutLeft[slot])});
  }
  return GuardedCommit(s.Folder, s.Folder.DataDir + LayoutFile(game), writer);
}

Status RestoreFromInstallCopies(SharedState& s) {
  const std::string copies = s.Folder.ProgramFilesDir + "KAVTMP/";
  Status first;
  Keep(&first,
       CopyFileOver(*s.Folder.Files, copies + "WKAVPW.kav", s.Folder.DataDir + kSettingsFile));
  Keep(&first,
       CopyFileOver(*s.Folder.Files, copies + "WKAVAD3.kav", s.Folder.DataDir + "WKAVAD3.DAT"));
  Keep(&first,
       CopyFileOver(*s.Folder.Files, copies + "WKAVAD4.kav", s.Folder.DataDir + "WKAVAD4.DAT"));
  return first;
}

int LayoutSetOffset(int w, int h) {
  if (h >= 15750 || w >= 25200) return 60;
  if (h >= 13500 || w >= 21600) return 20;
  if (h >= 15360 || w >= 19200) return 30;
  if (h >= 11520 || w >= 19200) return 40;
  return 50;
}

void StashWorkingSlots(SharedState& s, GameKind game, int offset) {
  for (int i = 0; i <= 6; ++i) {
    s.Game(game).LayoutTop[offset + i] = s.Game(game).LayoutTop[1 + i];
    s.Game(game).LayoutLeft[offset + i] = s.Game(game).LayoutLeft[1 + i];
  }
}

void RestoreWorkingSlots(SharedState& s, GameKind game, int offset) {
  for (int i = 0; i <= 6; ++i) {
    s.Game(game).LayoutTop[1 + i] = s.Game(game).LayoutTop[offset + i];
    s.Game(game).LayoutLeft[1 + i] = s.Game(game).LayoutLeft[offset + i];
  }
}

BackupPlan DecideBackup(const HistoryCounts& working, const HistoryCounts& backup) {
  BackupPlan plan;
  // The two games' histories disagree in length: the user is asked to
  // enter the missing draws, and nothing is copied.
  if (working.numbers3 != working.numbers4) {
    plan.counts_differ = true;
    return plan;
  }
  // A working history keeps its file unless the backup holds more draws:
  // with equal counts the working file may hold corrections made since the
  // backup was taken, and with more it holds new draws.
  plan.restore3 = backup.numbers3 > working.numbers3;
  plan.restore4 = backup.numbers4 > working.numbers4;
  return plan;
}

Status DataFolderBackupRule(SharedState& s, BackupPlan* plan) {
  *plan = BackupPlan();
  if (s.Game(GameKind::Numbers3).Count != s.Game(GameKind::Numbers4).Count) {
    plan->counts_differ = true;
    return Status::Ok();
  }
  struct Backup {
    std::string bytes;
    DrawColumn numbers, payouts;
    int records = -1;
  };
  Backup backups[2];
  Status first;
  const GameKind games[2] = {GameKind::Numbers3, GameKind::Numbers4};
  for (int g = 0; g < 2; ++g) {
    Backup& b = backups[g];
    const std::string name = BackupFile(games[g]);
    Status read = ReadWholeFile(s.Folder.DataDir + name, &b.bytes);
    int records = 0;
    if (read.ok()) read = ReadHistoryBytes(b.bytes, name, &b.numbers, &b.payouts, &records);
    // A backup that cannot be read restores nothing.
    if (read.ok()) b.records = records;
    Keep(&first, read);
  }
  *plan = DecideBackup({s.Game(games[0]).Count, s.Game(games[1]).Count},
                       {backups[0].records, backups[1].records});
  // Another program holds the folder and applied the rule when it started.
  if (plan->counts_differ || s.Folder.ReadOnly) return first;
  if (plan->restore3 && plan->restore4) {
    Keep(&first, CopyFileOver(*s.Folder.Files, s.Folder.DataDir + "WKAVPW.kav",
                              s.Folder.DataDir + kSettingsFile));
  }
  bool* restore[2] = {&plan->restore3, &plan->restore4};
  for (int g = 0; g < 2; ++g) {
    if (!*restore[g]) continue;
    const GameKind game = games[g];
    const std::string path = s.Folder.DataDir + HistoryFile(game);
    Status written =
        s.Folder.UnreadableFiles.count(path) != 0
            ? Status::Error(ErrorKind::kWriteFailed,
                            FileName(path) + " は起動時に読めなかったため書き込みません")
            : WriteFileAtomically(*s.Folder.Files, path, backups[g].bytes);
    if (!written.ok()) {
      // The working file stays what it was, and so does the history in memory.
      *restore[g] = false;
      Keep(&first, written);
      continue;
    }
    s.Game(game).Numbers = std::move(backups[g].numbers);
    s.Game(game).Payouts = std::move(backups[g].payouts);
    s.Game(game).Count = backups[g].records;
    EnsureDrawCapacity(s, game, s.Game(game).Count + 200);
  }
  return first;
}

Status RefreshInstallCopies(SharedState& s) {
  const std::string copies = s.Folder.ProgramFilesDir + "KAVTMP/";
  if (FindFile(copies + "WKAVD3.kav") != "WKAVD3.kav") return Status::Ok();
  if (s.Folder.ReadOnly) return Status::Ok();
  const char* const kPairs[][2] = {
      {"WKAVD3.DAT", "WKAVD3.kav"}, {"WKAVD4.DAT", "WKAVD4.kav"}, {"WKAVPW.DAT", "WKAVPW.kav"}};
  Status first;
  for (const auto& pair : kPairs) {
    const std::string source = s.Folder.DataDir + pair[0];
    // A file this run could not read must not replace a good install copy.
    if (s.Folder.UnreadableFiles.count(source) != 0) {
      Keep(&first, Status::Error(ErrorKind::kWriteFailed, std::string(pair[0]) +
                                                              " は起動時に読めなかったため " +
                                                              pair[1] + " に写しません"));
      continue;
    }
    Keep(&first, CopyFileOver(*s.Folder.Files, source, copies + pair[1]));
  }
  return first;
}

}  // namespace kav34
