/*
 * Validates typed or imported Numbers results, stores them in the game's columns inside
 * SharedState, and writes, exports and formats them. Every storing path follows the same order. It
 * changes Count, Numbers and Payouts (or Details) in memory, refreshes the settings' DrawCount,
 * and writes the history before the settings. It then sets the game's Unsaved mark from that write
 * and announces the touched draws to s.Followers. ImportDraws parses and checks the whole text
 * before it applies anything, and ImportAndStore diffs the columns against copies taken beforehand
 * so that it announces only real changes.
 */
#include "entry/entry.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <set>

#include "check/payouts.h"
#include "check/rules.h"
#include "core/cp932.h"
#include "core/csv.h"
#include "core/datafiles.h"
#include "core/seqfile.h"
#include "core/text.h"

namespace kav34 {

// The fewest hundreds digits a straight payout may have: 2 for Numbers3 (at least 1,000 yen), 3
// otherwise.
int MinPayoutChars(GameKind game) { return game == GameKind::Numbers3 ? 2 : 3; }

// For example, "12" passes for Numbers3 and fails for Numbers4, and "12345678" fails for both,
// having eight digits.
bool IsPayoutText(GameKind game, const std::string& hundreds) {
  return IsAsciiDigits(hundreds) && Len(hundreds) >= MinPayoutChars(game) &&
         Len(hundreds) <= kMaxPayoutChars;
}

std::string EmptyDrawsText(int count, int draw) {
  // For example, count 5 and draw 7 give first == last == 6, the single-draw form "第6回".
  const int first = count + 1, last = draw - 1;
  if (first == last) return "第" + std::to_string(first) + "回";
  return "第" + std::to_string(first) + "回から第" + std::to_string(last) + "回までの " +
         std::to_string(last - first + 1) + " 回";
}

EntryProblems CheckEntry(const GameData& g, int draw, const std::string& number,
                         const std::string& hundreds) {
  EntryProblems problems;
  problems.draw_range = !IsDrawNumber(draw);
  problems.number = !IsDigitText(number, Digits(g.Kind));
  problems.payout = !IsPayoutText(g.Kind, hundreds);
  // Gap is judged only for a draw in range; draw == Count + 1 is the next draw and no gap.
  problems.gap = !problems.draw_range && draw > g.Count + 1;
  return problems;
}

Status StoreDraw(SharedState& s, GameKind game, int draw, const std::string& number,
                 const std::string& hundreds, const DateTime& now, bool save_new) {
  // Any draw at or below the count, even one held empty, is a correction and is written at once.
  const bool added = draw > s.Game(game).Count;
  Status saved;
  if (!added) {
    saved = CorrectDraw(s, game, draw, number, hundreds);
    s.Game(game).Unsaved = !saved.ok();
  } else {
    AddDraw(s, game, draw, number, hundreds);
    s.Settings.Game(game).EntryStamp = EntryStamp(now);
    if (save_new) saved = SaveHistoryAndSettings(s, game);
    // A new draw kept for later (save_new false) leaves the mark set even without a failed write.
    s.Game(game).Unsaved = !save_new || !saved.ok();
  }
  // The last field is the first added draw, or 0 when nothing was appended.
  s.Followers.Announce({game, {draw}, added ? draw : 0});
  return saved;
}

bool AddDraw(SharedState& s, GameKind game, int n, const std::string& number,
             const std::string& payout_hundreds) {
  // A draw at or below the count is refused here; CorrectDraw handles those.
  if (n <= s.Game(game).Count || !IsDrawNumber(n)) return false;
  s.Game(game).Count = n;
  // Makes room up to index n before the columns are set at n; draws between the old count and n
  // keep empty text.
  EnsureDrawCapacity(s, game, n + 1);
  s.Game(game).Numbers.Set(n, number);
  s.Game(game).Payouts.Set(n, payout_hundreds + "00");
  s.Settings.Game(game).DrawCount = CountForm(n);
  return true;
}

Status CorrectDraw(SharedState& s, GameKind game, int d, const std::string& number,
                   const std::string& payout_hundreds) {
  if (d < 1 || d > s.Game(game).Count)
    return Status::Error(ErrorKind::kNotFound, "抽選回 " + DecimalText(d) + " はありません");
  s.Game(game).Numbers.Set(d, number);
  s.Game(game).Payouts.Set(d, payout_hundreds + "00");
  // The count does not change, but DrawCount is refreshed so the settings written next match the
  // history.
  s.Settings.Game(game).DrawCount = CountForm(s.Game(game).Count);
  return SaveHistoryAndSettings(s, game);
}

Status SaveHistoryAndSettings(SharedState& s, GameKind game) {
  Status saved = SaveDrawHistory(s, game);
  // The settings are not written when the history write fails, so DrawCount never runs ahead of
  // the file.
  if (!saved.ok()) return saved;
  return SaveSettings(s);
}

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view TrimSpaces(std::string_view text) {
  // Trims spaces and tabs only; a text of nothing else becomes empty.
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The header of a results table: "draw,number,payout_yen" as export writes
// it, in any case.
bool IsHeader(const std::vector<std::string>& fields) {
  // The comparison lowers the field's case only, so "Draw,NUMBER,Payout_Yen" is a header while a
  // field with extra letters is not.
  static constexpr std::string_view kNames[] = {"draw", "number", "payout_yen"};
  if (fields.size() != std::size(kNames)) return false;
  for (size_t k = 0; k < fields.size(); ++k) {
    if (fields[k].size() != kNames[k].size()) return false;
    for (size_t i = 0; i < fields[k].size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(fields[k][i])) != kNames[k][i]) return false;
    }
  }
  return true;
}

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The count of continuation bytes follows from the lead byte: 110xxxxx gives 1, 1110xxxx gives
    // 2, 11110xxx gives 3, and a stray continuation byte or 11111xxx is refused.
    int extra = c < 0x80           ? 0
                : (c >> 5) == 0x6  ? 1
                : (c >> 4) == 0xE  ? 2
                : (c >> 3) == 0x1E ? 3
                                   : -1;
    // A sequence cut off by the end of the text makes the whole text non-UTF-8.
    if (extra < 0 || i + extra >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

}  // namespace

Status ImportDraws(SharedState& s, GameKind game, std::string_view text, bool allow_gap, int* added,
                   int* corrected, int* unchanged) {
  *added = *corrected = 0;
  if (unchanged != nullptr) *unchanged = 0;
  std::string utf8(text);
  // Pure ASCII passes as UTF-8 and is read as is; only other text is tried as Shift-JIS.
  if (!IsValidUtf8(text)) {
    ConversionResult decoded = Cp932ToUtf8(text);
    if (!decoded.ok)
      return Status::Error(ErrorKind::kInvalid, "UTF-8 でも Shift-JIS でもない文字があります");
    utf8 = decoded.text;
  }
  struct Line {
    int draw;
    std::string number, hundreds;
    int line_number;
  };
  std::vector<Line> lines;
  std::set<int> filled;  // draws the text gives a result
  std::set<int> named;   // every draw the text has a line for
  bool seen_header = false;
  int line_number = 0;
  std::string_view rest = utf8;
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string line(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The mark is looked for on the first line only, after any Shift-JIS conversion.
    if (line_number == 1 && line.starts_with(kUtf8Bom)) line.erase(0, kUtf8Bom.size());
    if (TrimSpaces(line).empty()) continue;
    auto fail = [&](const std::string& why) {
      return Status::Error(ErrorKind::kInvalid, std::to_string(line_number) + "行目: " + why);
    };
    std::vector<std::string> fields;
    std::string reason;
    if (!SplitFields(line, &fields, &reason)) return fail(reason);
    for (std::string& field : fields) field = std::string(TrimSpaces(field));
    // A header is skipped only before the first data line; the same names later fail the
    // three-field checks.
    if (lines.empty() && !seen_header && IsHeader(fields)) {
      seen_header = true;
      continue;
    }
    if (fields.size() != 3) return fail("DRAW,NUMBER,PAYOUT_YEN の3項目が必要です");
    const std::string& payout = fields[2];
    // The four-digit limit keeps NumericValue far from overflow before the range check.
    if (!IsAsciiDigits(fields[0]) || Len(fields[0]) > 4 || !IsDrawNumber(NumericValue(fields[0]))) {
      return fail("抽選回は 1 から 9999 です (" + fields[0] + ")");
    }
    const int draw = NumericValue(fields[0]);
    if (fields[1].empty() && payout.empty()) {
      // A skipped draw: it must not empty a draw that holds a result.
      const bool stored = draw <= s.Game(game).Count && (!s.Game(game).Numbers.at(draw).empty() ||
                                                         !s.Game(game).Payouts.at(draw).empty());
      // The check against filled only covers earlier lines; a result given after an empty line for
      // the same draw is still accepted and applied later.
      if (stored || filled.count(draw) > 0) {
        return fail("抽選回 " + fields[0] +
                    " は結果が登録済みです。空の行では消せません (訂正は番号と配当金で)");
      }
      lines.push_back({draw, std::string(), std::string(), line_number});
      named.insert(draw);
      continue;
    }
    if (!IsDigitText(fields[1], Digits(game))) {
      return fail("当選番号は " + std::to_string(Digits(game)) + " 桁の数字です (" + fields[1] +
                  ")");
    }
    // For example, payout "45600" gives hundreds "456", which must also pass IsPayoutText.
    const std::string hundreds = kav34::Left(payout, Len(payout) - 2);
    if (Right(payout, 2) != "00" || !IsPayoutText(game, hundreds)) {
      return fail("配当金は百円単位の円の数字です (" + payout + ")");
    }
    lines.push_back({draw, fields[1], hundreds, line_number});
    filled.insert(draw);
    named.insert(draw);
  }
  // An empty line lengthens the history only over draws the text names one
  // by one, as an export does: a lone "9999,," would otherwise fill the
  // history with empty draws up to the last one it can hold.
  int first_unnamed = s.Game(game).Count + 1;
  while (named.count(first_unnamed) > 0) ++first_unnamed;
  const Line* first_past_gap = nullptr;
  for (const Line& l : lines) {
    // Continuing the example, an empty line "14,," is refused because 13 has no line.
    if (l.number.empty() && l.draw > first_unnamed) {
      return Status::Error(ErrorKind::kInvalid, std::to_string(l.line_number) + "行目: 抽選回 " +
                                                    DecimalText(first_unnamed) +
                                                    " の行がないため、空の行で履歴を抽選回 " +
                                                    DecimalText(l.draw) + " まで延ばしません");
    }
    // Keeps the lowest result draw past first_unnamed so the message names the nearest gap: draw
    // 14 here, reported as leaving "第13回" empty.
    if (l.draw > first_unnamed && (!first_past_gap || l.draw < first_past_gap->draw)) {
      first_past_gap = &l;
    }
  }
  // A result far past the end (a mistyped draw number) would leave draws
  // empty that only a correction of each fills, and could fill the history.
  if (first_past_gap != nullptr && !allow_gap) {
    return Status::Error(ErrorKind::kInvalid,
                         std::to_string(first_past_gap->line_number) + "行目: 抽選回 " +
                             DecimalText(first_past_gap->draw) + " を登録すると" +
                             EmptyDrawsText(first_unnamed - 1, first_past_gap->draw) +
                             "が空のまま残ります (空けるときは --gap)");
  }
  // Nothing is applied until every line has passed, so a refused text leaves the history
  // untouched. Lines apply in text order, so a second line for a draw the first one added counts
  // as a correction.
  for (const Line& l : lines) {
    if (l.number.empty()) {
      // Checked above: the draw is empty or past the end.
      if (l.draw > s.Game(game).Count) {
        s.Game(game).Count = l.draw;
        EnsureDrawCapacity(s, game, l.draw);
      }
    } else if (l.draw <= s.Game(game).Count) {
      const std::string payout = l.hundreds + "00";
      // A line repeating the stored values changes nothing and is counted only when the caller
      // asked.
      if (s.Game(game).Numbers[l.draw] == l.number && s.Game(game).Payouts[l.draw] == payout) {
        if (unchanged != nullptr) ++*unchanged;
        continue;
      }
      s.Game(game).Numbers.Set(l.draw, l.number);
      s.Game(game).Payouts.Set(l.draw, payout);
      ++*corrected;
    } else {
      AddDraw(s, game, l.draw, l.number, l.hundreds);
      ++*added;
    }
  }
  // DrawCount is set once, after the count has reached its final value.
  s.Settings.Game(game).DrawCount = CountForm(s.Game(game).Count);
  return Status::Ok();
}

ImportOutcome ImportAndStore(SharedState& s, GameKind game, std::string_view text, bool allow_gap,
                             const DateTime& now) {
  ImportOutcome outcome;
  // Copies taken before the import, so the changed draws can be found by comparison afterwards.
  const DrawColumn numbers = s.Game(game).Numbers, payouts = s.Game(game).Payouts;
  const int count = s.Game(game).Count;
  outcome.read =
      ImportDraws(s, game, text, allow_gap, &outcome.added, &outcome.corrected, &outcome.unchanged);
  if (!outcome.read.ok()) return outcome;
  if (outcome.added > 0) s.Settings.Game(game).EntryStamp = EntryStamp(now);
  outcome.saved = SaveHistoryAndSettings(s, game);
  s.Game(game).Unsaved = !outcome.saved.ok();
  // Draws above the old count always count as changed, even empty ones an import only reached.
  for (int d = 1; d <= s.Game(game).Count; ++d) {
    const bool was = d <= count;
    if (!was || s.Game(game).Numbers[d] != numbers.at(d) ||
        s.Game(game).Payouts[d] != payouts.at(d)) {
      outcome.changed.push_back(d);
    }
  }
  // changed is rising, so the first entry above the old count is the first added draw; 0 is
  // announced when there is none.
  const auto first_added = std::upper_bound(outcome.changed.begin(), outcome.changed.end(), count);
  s.Followers.Announce(
      {game, outcome.changed, first_added == outcome.changed.end() ? 0 : *first_added});
  return outcome;
}

std::string ExportDraws(const GameData& g) {
  const DrawColumn& numbers = g.Numbers;
  const DrawColumn& payouts = g.Payouts;
  const int count = g.Count;
  std::string csv = CsvRecord({"draw", "number", "payout_yen"});
  // Reserves about 16 bytes a draw as an estimate; it only spares reallocations.
  csv.reserve(csv.size() + static_cast<size_t>(count) * 16);
  for (int draw = 1; draw <= count; ++draw) {
    const size_t k = static_cast<size_t>(draw);
    // Columns shorter than the count give empty fields, written as "N,,".
    const std::string_view number = k < numbers.size() ? numbers[k] : std::string_view();
    const std::string_view payout = k < payouts.size() ? payouts[k] : std::string_view();
    csv += CsvRecord({DecimalText(draw), number, payout});
  }
  return csv;
}

Status StoreNewDraws(SharedState& s, GameKind game, const std::vector<NewDraw>& draws,
                     const DateTime& now, std::vector<int> figures_given) {
  GameData& g = s.Game(game);
  int next = g.Count + 1;
  for (const NewDraw& d : draws) {
    const EntryProblems p = CheckEntry(g, d.draw, d.number, d.hundreds);
    // next++ runs for every draw, so the batch must be consecutive from Count + 1. Every draw is
    // checked before any is added.
    if (d.draw != next++ || p.draw_range || p.number || p.payout) {
      return Status::Error(ErrorKind::kInvalid, "抽選回 " + DecimalText(d.draw) + " (" + d.number +
                                                    ", " + d.hundreds + "00 円) は登録できません");
    }
  }
  StoredDraws stored{game, std::move(figures_given), 0};
  // An empty batch still announces figures_given, which may name draws whose payouts the same
  // update set.
  if (draws.empty()) {
    s.Followers.Announce(stored);
    return Status::Ok();
  }
  const int count = g.Count;
  for (const NewDraw& d : draws) AddDraw(s, game, d.draw, d.number, d.hundreds);
  s.Settings.Game(game).EntryStamp = EntryStamp(now);
  Status saved = SaveHistoryAndSettings(s, game);
  g.Unsaved = !saved.ok();
  stored.first_added = count + 1;
  // The announced draws are exactly the appended ones, from the old count + 1 upward.
  for (int d = count + 1; d <= g.Count; ++d) stored.draws.push_back(d);
  s.Followers.Announce(stored);
  return saved;
}

long long SetStraightFrom(long long straight, long long box) {
  // For example, straight 90,100 and box 15,000 give 105,100 / 2 = 52,550, rounded down to 52,500.
  return RoundDownTo100((straight + box) / 2);
}

// For example, box 15,300 gives 7,650, rounded down to 7,600.
long long SetBoxFrom(long long box) { return RoundDownTo100(box / 2); }

bool ParseTypedYen(std::string_view text, int* yen) {
  std::string digits;
  for (char ch : text) {
    // Commas are dropped anywhere, so "1,200" and "12,00" both read as 1200.
    if (ch != ',') digits += ch;
  }
  if (digits.empty()) {
    *yen = DrawDetails::kUnknown;
    // An empty text is kUnknown and accepted; a text of commas only is refused.
    return text.empty();
  }
  // Nine digits at most keeps the value within an int.
  if (!IsAsciiDigits(digits) || digits.size() > 9) return false;
  *yen = NumericValue(digits);
  return true;
}

std::string FiguresProblem(GameKind game, std::string_view number,
                           std::optional<long long> straight, const DrawDetails& figures,
                           const DrawDetails& known) {
  const struct {
    int yen;
    const char* name;
  } payouts[] = {{figures.box, "ボックス"},
                 {figures.set_straight, "セット・ストレート"},
                 {figures.set_box, "セット・ボックス"},
                 {figures.mini, "ミニ"}};
  for (const auto& f : payouts) {
    // A figure not typed is skipped by every check below.
    if (f.yen == DrawDetails::kUnknown) continue;
    // Nobody wins 0 yen: a bet sold pays at least 100 yen.
    if (f.yen <= 0 || f.yen > kMaxDetailYen || f.yen % 100 != 0) {
      return std::string(f.name) +
             "の配当は 100 円単位で 100 円から 100,000,000 円までです: " + DecimalText(f.yen);
    }
  }
  if (figures.mini != DrawDetails::kUnknown && game != GameKind::Numbers3) {
    return "ナンバーズ4にミニはありません";
  }
  // A number Sellable refuses as a box can have no box or set payout typed.
  if (!Sellable(BetType::Box, number) &&
      (figures.box != DrawDetails::kUnknown || figures.set_straight != DrawDetails::kUnknown ||
       figures.set_box != DrawDetails::kUnknown)) {
    return std::string(number) + " はボックスでもセットでも買えません (配当はありません)";
  }
  const int box = figures.box != DrawDetails::kUnknown ? figures.box : known.box;
  // Without any box figure, neither set identity can be checked, so the figures pass.
  if (box == DrawDetails::kUnknown) return "";
  // The set straight is checked only when the straight payout is known.
  if (straight && figures.set_straight != DrawDetails::kUnknown &&
      figures.set_straight != SetStraightFrom(*straight, box)) {
    return "セット・ストレートは (ストレート + ボックス) ÷ 2 を 100 円未満切り捨てた " +
           Yen(SetStraightFrom(*straight, box)) + " 円のはずです: " + Yen(figures.set_straight);
  }
  if (figures.set_box != DrawDetails::kUnknown && figures.set_box != SetBoxFrom(box)) {
    return "セット・ボックスはボックス ÷ 2 を 100 円未満切り捨てた " + Yen(SetBoxFrom(box)) +
           " 円のはずです: " + Yen(figures.set_box);
  }
  return "";
}

std::string DetailsProblem(const GameData& g, int draw, const DrawDetails& typed) {
  // A draw in range whose number text is empty is treated as not stored.
  if (draw < 1 || draw > g.Count || g.Numbers[static_cast<size_t>(draw)].empty()) {
    return "抽選回 " + DecimalText(draw) + " は登録されていません";
  }
  return FiguresProblem(g.Kind, g.Numbers[static_cast<size_t>(draw)],
                        NumericValue(g.Payouts[static_cast<size_t>(draw)]), typed,
                        DetailsOf(g, draw));
}

Status StoreDrawDetails(SharedState& s, GameKind game, int draw, const DrawDetails& typed) {
  GameData& g = s.Game(game);
  if (const std::string problem = DetailsProblem(g, draw, typed); !problem.empty()) {
    return Status::Error(ErrorKind::kInvalid, problem);
  }
  // A copy of the details so that a failed write can restore them.
  const std::vector<DrawDetails> before = g.Details;
  DrawDetails d = DetailsOf(g, draw);
  // The number is taken from the stored history, not from what was typed.
  d.number = NumericValue(g.Numbers[static_cast<size_t>(draw)]);
  // A date of 0 means no date was typed, so the held one stays.
  if (typed.date != 0) d.date = typed.date;
  for (auto field :
       {&DrawDetails::box, &DrawDetails::set_straight, &DrawDetails::set_box, &DrawDetails::mini}) {
    // Only typed figures replace held ones; kUnknown leaves the held figure.
    if (typed.*field != DrawDetails::kUnknown) d.*field = typed.*field;
  }
  // Details may be shorter than the history; it grows to hold index draw.
  if (g.Details.size() <= static_cast<size_t>(draw))
    g.Details.resize(static_cast<size_t>(draw) + 1);
  g.Details[static_cast<size_t>(draw)] = d;
  Status saved = SaveDrawDetails(s, game);
  if (!saved.ok()) {
    g.Details = before;
    return saved;
  }
  // Announced with no added draw (0), as a correction.
  s.Followers.Announce({game, {draw}, 0});
  return saved;
}

std::string EntryStamp(const DateTime& now) { return DateText(now) + " / " + TimeText(now); }

std::string FormatPayout(GameKind game, std::string_view payout) {
  const char* pattern = nullptr;
  // The pattern depends on the text's length. Length 5 or 6 works for both games, 4 only for
  // Numbers3, 7 only for Numbers4, and any other length gives an empty text.
  switch (Len(payout)) {
    case 4:
      pattern = game == GameKind::Numbers3 ? "0,00#" : nullptr;
      break;
    case 5:
      pattern = "00,00#";
      break;
    case 6:
      pattern = "000,00#";
      break;
    case 7:
      pattern = game == GameKind::Numbers4 ? "0,000,00#" : nullptr;
      break;
    default:
      break;
  }
  return pattern != nullptr ? FormatPattern(payout, pattern) : std::string();
}

}  // namespace kav34
