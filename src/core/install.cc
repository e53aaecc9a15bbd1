/*
 * Builds the default data folder from tables linked into the program: the results tables become
 * history and payout files, and the layout tables, help lines and settings are encoded alongside
 * them. Everything is encoded in memory before anything is written. An install-mark file is then
 * written, each file is written only where nothing exists yet, and the mark is removed last, so a
 * start after an interruption finishes the same install. The parsed tables and help lines are kept
 * in function-local statics, built on first use.
 */
#include "core/install.h"

#include "core/datafiles.h"
#include "core/fileops.h"
#include "core/seqfile.h"
#include "core/text.h"

namespace kav34 {

namespace embedded {
extern const char kNumbers3Results[];
extern const char kNumbers4Results[];
extern const char kHelpText[];
}  // namespace embedded

const char kDefaultVersionText[] = "KAV34 Ver 1.0";

namespace {

// Writes a file only when nothing is there yet.
Status WriteNew(SharedState& s, const std::string& path, std::string_view bytes) {
  // PathExists uses lstat, so a folder or a dangling link at path also counts as present and is
  // left alone. This is what lets a resumed install skip the files it already wrote.
  if (PathExists(path)) return Status::Ok();
  return WriteFileAtomically(*s.Folder.Files, path, bytes);
}

struct LayoutPlace {
  int top, left;
};

// Slots 1-7 (menu, appearance, digit count, payout list, search,
// prediction, two-digit counts) for each screen-size class.
struct ScreenSet {
  // Index in the layout tables of this set's first slot: offset 40 fills entries 40 to 46.
  int offset;
  LayoutPlace slots[7];
};

constexpr ScreenSet kScreenSets[] = {
    {60, {{0, 5780}, {0, 11555}, {3405, 0}, {3405, 0}, {3405, 7000}, {3405, 0}, {3405, 0}}},
    {20, {{0, 5780}, {0, 11555}, {3405, 0}, {3405, 0}, {3405, 7000}, {3405, 0}, {3405, 0}}},
    {30, {{0, 5780}, {0, 11555}, {3405, 0}, {3405, 0}, {3405, 7000}, {3405, 0}, {3405, 0}}},
    {40, {{0, 5780}, {0, 5780}, {3405, 0}, {3405, 0}, {3405, 5000}, {3405, 0}, {3405, 0}}},
    {50, {{0, 5780}, {0, 5780}, {2000, 0}, {2000, 0}, {2000, 3000}, {2000, 0}, {2000, 0}}},
};

// One (top, left) record per slot from 1 to kLayoutFileSlots, so entry 0 of each table is never
// written.
Status LayoutBytes(GameKind game, std::string* bytes) {
  LayoutTable top{}, left{};
  DefaultLayout(game, &top, &left);
  TextFileWriter writer;
  for (int slot = 1; slot <= kLayoutFileSlots; ++slot) {
    writer.WriteRecord({static_cast<long long>(top[slot]), static_cast<long long>(left[slot])});
  }
  return writer.Encode(LayoutFile(game), bytes);
}

// The history and the payout file of a game from its embedded table.
Status HistoryBytes(const char* results, GameKind game, int* count, std::string* history,
                    std::string* payouts) {
  std::vector<std::pair<std::string, std::string>> draws;
  std::vector<DrawDetails> details;
  Status parsed = ParseResultsTable(results, Digits(game), &draws, &details);
  if (!parsed.ok()) return parsed;
  TextFileWriter writer;
  for (const auto& [number, payout] : draws) writer.WriteRecord({number, payout});
  *count = static_cast<int>(draws.size());
  parsed = writer.Encode(HistoryFile(game), history);
  if (!parsed.ok()) return parsed;
  // details begins with an empty entry, so details[k] belongs to draw k.
  return DetailsWriter(game, details).Encode(DetailsFile(game), payouts);
}

Status HelpBytes(std::string* bytes) {
  TextFileWriter writer;
  for (const std::string& line : ShippedHelpLines()) writer.WriteRecord({line});
  return writer.Encode("WKAVHLP.TXT", bytes);
}

}  // namespace

namespace {

// The embedded tables, parsed once. They are checked whenever the default
// folder is installed; a table that does not parse gives empty lists here.
struct DefaultTable {
  ResultList draws;
  std::vector<DrawDetails> details;
};

// A table that fails to parse is reset to empty lists rather than kept half filled. Any game other
// than Numbers3 gets the four-digit table.
const DefaultTable& Defaults(GameKind game) {
  auto parse = [](const char* table, int digits) {
    DefaultTable t;
    if (!ParseResultsTable(table, digits, &t.draws, &t.details).ok()) t = DefaultTable{};
    return t;
  };
  static const DefaultTable numbers3 = parse(embedded::kNumbers3Results, 3);
  static const DefaultTable numbers4 = parse(embedded::kNumbers4Results, 4);
  return game == GameKind::Numbers3 ? numbers3 : numbers4;
}

}  // namespace

const std::vector<std::string>& ShippedHelpLines() {
  // Splits on '\n'. A final newline adds no empty line, but an empty line between two newlines is
  // kept: "a\n\nb" gives "a", "", "b".
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> split;
    std::string_view text = embedded::kHelpText;
    while (!text.empty()) {
      const size_t end = text.find('\n');
      split.emplace_back(text.substr(0, end));
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return split;
  }();
  return lines;
}

const ResultList& DefaultResults(GameKind game) { return Defaults(game).draws; }

const std::vector<DrawDetails>& DefaultDetails(GameKind game) { return Defaults(game).details; }

// The mark means an unfinished install, so it wins. Without it, any program file present means the
// folder is already in use; an empty folder needs an install.
bool NeedsFirstInstall(const SharedState& s) {
  if (PathExists(s.Folder.DataDir + kInstallMark)) return true;
  for (const char* name : kProgramFileNames) {
    if (PathExists(s.Folder.DataDir + name)) return false;
  }
  return true;
}

Status ParseResultsTable(std::string_view csv, int digits,
                         std::vector<std::pair<std::string, std::string>>* draws,
                         std::vector<DrawDetails>* details) {
  draws->clear();
  // The placeholder at index 0 lines details up with the 1-based draw numbers.
  if (details != nullptr) details->assign(1, DrawDetails{});
  // The shipped form's columns after the straight: box, set_straight,
  // set_box and, for three digits, mini.
  const size_t full_fields = digits == 3 ? 8 : 7;
  size_t fields_per_line = 0;
  int line_number = 0;
  while (!csv.empty()) {
    size_t end = csv.find('\n');
    std::string_view line = csv.substr(0, end);
    csv = end == std::string_view::npos ? std::string_view() : csv.substr(end + 1);
    ++line_number;
    std::vector<std::string> fields;
    std::string reason;
    auto fail = [&](const std::string& why) {
      return Status::Error(ErrorKind::kInvalid,
                           "results table line " + std::to_string(line_number) + ": " + why);
    };
    // The header's field count fixes the form for every later line.
    if (line_number == 1) {  // the header: its field count names the form
      if (!SplitFields(line, &fields, &reason) ||
          (fields.size() != 3 && fields.size() != full_fields)) {
        return fail("unknown header");
      }
      fields_per_line = fields.size();
      continue;
    }
    if (line.empty()) continue;
    if (!SplitFields(line, &fields, &reason) || fields.size() != fields_per_line)
      return fail(std::to_string(fields_per_line) + " fields expected");
    const bool full = fields_per_line == full_fields;
    // Draws must run 1, 2, 3 with no gap or repeat: the k-th data line must carry k.
    if (NumericValue(fields[0]) != static_cast<int>(draws->size()) + 1)
      return fail("draw out of order");
    const std::string& number = fields[full ? 2 : 1];
    const std::string& payout = fields[full ? 3 : 2];
    if (!IsAsciiDigits(number) || Len(number) != digits) return fail("bad winning number");
    if (!IsAsciiDigits(payout)) return fail("bad payout");
    DrawDetails d;
    if (full) {
      // An empty date is allowed and leaves d.date at its default; a non-empty one must parse to a
      // nonzero value.
      if (!fields[1].empty() && (d.date = ParseIsoDate(fields[1])) == 0) return fail("bad date");
      d.number = NumericValue(number);
      // Field 4 goes to box, 5 to set_straight, 6 to set_box and 7 to mini. Only the three-digit
      // full form has a field 7, so a four-digit mini keeps its default.
      int* const yen[] = {&d.box, &d.set_straight, &d.set_box, &d.mini};
      for (size_t k = 4; k < fields.size(); ++k) {
        const std::string& f = fields[k];
        if (f.empty()) continue;
        // The 9-digit limit comes before stoll, so the conversion cannot overflow; only then is
        // the value compared with kMaxDetailYen.
        if (!IsAsciiDigits(f) || f.size() > 9 || std::stoll(f) > kMaxDetailYen)
          return fail("bad payout");
        *yen[k - 4] = static_cast<int>(std::stoll(f));
      }
    }
    draws->emplace_back(number, payout);
    if (details != nullptr) details->push_back(d);
  }
  return Status::Ok();
}

// Both games get the same settings except DrawCount, which comes from each game's count of parsed
// draws.
SettingsRecord DefaultSettings(int n3_count, int n4_count) {
  SettingsRecord s;
  s.Version = kDefaultVersionText;
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    GameSettings& g = s.Game(game);
    g.SearchCount = "10";
    g.DrawCount = CountForm(game == GameKind::Numbers3 ? n3_count : n4_count);
    g.RangeOptions = "111000";
    g.SearchStartText = "1";
    g.SearchStart = CountForm(1);
    g.DigitCountState = "OK";
  }
  return s;
}

// Each screen set fills its seven entries from its offset; the set at 60 is also copied into the
// working slots 1 to 7. For example, the search slot of the set at 40 gives top[44] = 3405 and
// left[44] = 5000. A few game-specific entries are set after that.
void DefaultLayout(GameKind game, LayoutTable* top, LayoutTable* left) {
  top->fill(0);
  left->fill(0);
  for (const ScreenSet& set : kScreenSets) {
    for (int i = 0; i < 7; ++i) {
      (*top)[set.offset + i] = set.slots[i].top;
      (*left)[set.offset + i] = set.slots[i].left;
      // The working slots start as the set of the largest screens.
      if (set.offset == 60) {
        (*top)[1 + i] = set.slots[i].top;
        (*left)[1 + i] = set.slots[i].left;
      }
    }
  }
  if (game == GameKind::Numbers3) {
    (*top)[10] = 0;  // help window
    (*left)[10] = 5700;
    (*top)[18] = 3890;  // winning check
    (*left)[18] = 10220;
  } else {
    (*top)[19] = 5580;  // winning check
    (*left)[19] = 11820;
  }
}

// The folders come first, because each write below needs its folder to exist.
Status InstallDefaultDataFolder(SharedState& s) {
  const std::string copies = s.Folder.ProgramFilesDir + "KAVTMP/";
  Status made = MakeFolders(*s.Folder.Files, s.Folder.DataDir);
  if (made.ok()) made = MakeFolders(*s.Folder.Files, copies);
  if (!made.ok()) return made;

  std::string n3_history, n4_history, n3_payouts, n4_payouts, layout3, layout4, help, settings;
  int n3_count = 0, n4_count = 0;
  // All five encodings run before any result is checked; the first failure is returned, and in
  // that case no data file has been written yet.
  for (Status st : {HistoryBytes(embedded::kNumbers3Results, GameKind::Numbers3, &n3_count,
                                 &n3_history, &n3_payouts),
                    HistoryBytes(embedded::kNumbers4Results, GameKind::Numbers4, &n4_count,
                                 &n4_history, &n4_payouts),
                    LayoutBytes(GameKind::Numbers3, &layout3),
                    LayoutBytes(GameKind::Numbers4, &layout4), HelpBytes(&help)}) {
    if (!st.ok()) return st;
  }
  TextFileWriter settings_writer = SettingsWriter(DefaultSettings(n3_count, n4_count));
  Status encoded = settings_writer.Encode("WKAVPW.DAT", &settings);
  if (!encoded.ok()) return encoded;

  // The mark first: a start after a kill sees that the files here are an
  // unfinished install, not a folder of the user's, and completes it.
  const std::string mark = s.Folder.DataDir + kInstallMark;
  // The mark is only written when absent, so a resumed install keeps the mark it already has.
  if (!PathExists(mark)) {
    if (Status marked = WriteFileAtomically(*s.Folder.Files, mark, ""); !marked.ok()) return marked;
  }
  // The settings file goes last, after its install copy.
  const std::string empty;
  // Each file is written through WriteNew, so on a resumed install the ones already present are
  // skipped. The data-folder settings file comes after its KAVTMP copy.
  const std::pair<std::string, const std::string*> files[] = {
      {s.Folder.DataDir + "WKAV3FILm.DAT", &empty},
      {s.Folder.DataDir + "WKAV3FILt.DAT", &empty},
      {s.Folder.DataDir + "WKAV4FILm.DAT", &empty},
      {s.Folder.DataDir + "WKAV4FILt.DAT", &empty},
      {s.Folder.DataDir + "WKAVHLP.TXT", &help},
      {s.Folder.DataDir + "WKAVAD3.DAT", &layout3},
      {s.Folder.DataDir + "WKAVAD4.DAT", &layout4},
      {s.Folder.DataDir + "WKAVP3.DAT", &n3_payouts},
      {s.Folder.DataDir + "WKAVP4.DAT", &n4_payouts},
      {s.Folder.DataDir + "WKAVD3.DAT", &n3_history},
      {s.Folder.DataDir + "WKAVD4.DAT", &n4_history},
      {copies + "WKAVAD3.kav", &layout3},
      {copies + "WKAVAD4.kav", &layout4},
      {copies + "WKAVD3.kav", &n3_history},
      {copies + "WKAVD4.kav", &n4_history},
      {copies + "WKAVPW.kav", &settings},
      {s.Folder.DataDir + "WKAVPW.DAT", &settings},
  };
  for (const auto& [path, bytes] : files) {
    Status st = WriteNew(s, path, *bytes);
    if (!st.ok()) return st;
  }
  // The mark goes only after every write succeeded; an earlier failure leaves it, and
  // NeedsFirstInstall then asks for the install again. A mark that is already gone is no error.
  return RemoveFile(*s.Folder.Files, mark);
}

}  // namespace kav34
