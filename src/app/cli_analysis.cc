// blanks and fairness: the analyses of src/analysis as tables or CSV.
#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "analysis/blanks.h"
#include "analysis/crowd.h"
#include "analysis/fairness.h"
#include "analysis/history.h"
#include "app/cli_commands.h"
#include "core/csv.h"
#include "core/holm.h"
#include "core/text.h"

namespace kav34 {
namespace {

// The format attribute makes the compiler check each call's arguments against its format string,
// as it does for printf.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  // vsnprintf writes at most 255 characters plus the terminating zero, so a longer result is cut
  // short instead of running past the buffer.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

// Takes the flags named in `flags` (each at most once) out of args.
bool TakeFlags(CliArgs* args, const std::vector<std::pair<const char*, bool*>>& flags) {
  // Survivors are collected in a copy, and args is replaced only on success, so a failed call
  // leaves the caller's arguments as they were.
  CliArgs rest;
  for (const std::string& arg : *args) {
    bool taken = false;
    for (const auto& [name, value] : flags) {
      if (arg != name) continue;
      // A value already true means the flag came earlier in args (or was passed in set), so a
      // repeated flag fails the whole call.
      if (*value) return false;
      *value = taken = true;
    }
    if (!taken) {
      // Any other argument starting with "--" is refused instead of being kept as positional; with
      // an empty flag list, as crowd and fairness pass, this just rejects every option. For
      // example, {"3", "--box"} with the --box flag gives rest {"3"} and box true.
      if (arg.rfind("--", 0) == 0) return false;
      rest.push_back(arg);
    }
  }
  *args = rest;
  return true;
}

// `text` padded with spaces to `columns` terminal columns (a character
// beyond ASCII takes two).
std::string Pad(const std::string& text, int columns) {
  // Columns are counted per UTF-8 byte: an ASCII byte adds one, a lead byte adds two, and a
  // continuation byte (10xxxxxx) adds nothing. So "第12回" takes 2+1+1+2 = 6 columns, and padding it
  // to 12 appends 6 spaces.
  int used = 0;
  for (unsigned char ch : text) {
    if (ch < 0x80) {
      ++used;
    } else if ((ch & 0xC0) != 0x80) {
      used += 2;
    }
  }
  // Text already wider than `columns` gets no spaces; it is not cut.
  return text + std::string(static_cast<size_t>(std::max(columns - used, 0)), ' ');
}

std::string ClassText(const GapClass& c) {
  // A `to` of 0 marks the open-ended last class, so from 10 and to 0 print as "10-".
  return std::to_string(c.from) + "-" + (c.to == 0 ? "" : std::to_string(c.to));
}

std::string GroupText(const GapDistribution& d, int digits) {
  // The chance of the group as a fraction: the number of arrangements over the count of all
  // numbers, for example "6/" followed by NumberSpace(digits).
  return std::to_string(d.permutations) + "/" + std::to_string(NumberSpace(digits));
}

// How the blanks page's p-values come about, and what a blank means.
constexpr const char* kBlanksNotes =
    "空白が長くても次に出やすくなるわけではありません (抽選に記憶はありません)。\n"
    "p 値: 間隔は χ² 検定 (期待 5 未満の区間は隣とまとめる; 間隔は互いに独立でないため近似)、"
    "引っ張りは二項検定 (両側; いずれかの数字は隣り合う組が重なるため近似)。\n";

void PrintBlanksTable(CliContext& c, GameKind game, BlankKey key, int count, int counted,
                      const std::vector<NumberBlank>& blanks,
                      const std::vector<GapDistribution>& gaps,
                      const std::vector<RepeatTest>& repeats, size_t tests) {
  const int digits = Digits(game);
  const bool box = key == BlankKey::Box;
  c.out << GameName(game) << (box ? " ボックス" : " ストレート") << " 第1回-第" << count
        << "回 (集計 " << counted << " 回)\n\n";
  c.out << Pad(box ? "組合せ" : "番号", 8) << Pad("最終出現", 12) << "ブランク\n";
  // Ten thousand lines: written at once.
  std::string lines;
  // About 40 bytes are reserved per line so that the one string built for all lines seldom
  // reallocates.
  lines.reserve(blanks.size() * 40);
  for (const NumberBlank& b : blanks) {
    // A last_draw of 0 means the number never came up in the counted draws; it shows "-" and the
    // blank is marked "(未出現)".
    const std::string last = b.last_draw == 0 ? "-" : "第" + std::to_string(b.last_draw) + "回";
    lines += Pad(b.number, 8);
    lines += Pad(last, 12);
    lines += Format("%8d%s\n", b.blank, b.last_draw == 0 ? " (未出現)" : "");
  }
  c.out << lines;
  for (const GapDistribution& d : gaps) {
    c.out << "\n出現間隔の分布";
    if (box) c.out << ": 並び " << d.permutations << " 通りの組合せ";
    // The mean interval is the reciprocal of the group's chance, so d.p = 0.001 prints as "平均
    // 1000.0 回".
    c.out << Format(" (p = %s, 平均 %.1f 回, 間隔 %d 件)\n", GroupText(d, digits).c_str(), 1 / d.p,
                    d.gaps);
    c.out << "間隔          実数      期待値\n";
    for (const GapClass& g : d.classes) {
      c.out << Format("%-12s %5d  %10.1f\n", ClassText(g).c_str(), g.observed, g.expected);
    }
    // The χ² figures are shown only when the merged classes leave at least one degree of freedom;
    // otherwise only the verdict follows.
    if (d.fit.df > 0) {
      c.out << Format("χ² %.2f (自由度 %d), p 値 ", d.fit.statistic, d.fit.df)
            << PValueText(d.fit.p_value) << ": ";
    }
    c.out << GapVerdict(d) << "\n";
  }
  const Fraction any = AnyDigitRepeatProbability(digits);
  // The pair count is read from the first test, and 0 is shown when there are none.
  c.out << "\n引っ張り (前回との " << (repeats.empty() ? 0 : repeats.front().pairs) << " 組)\n";
  std::vector<std::vector<std::string>> rows = {{"", "実数", "出現率", "理論値", "p 値", "判定"}};
  for (size_t k = 0; k < repeats.size(); ++k) {
    const RepeatTest& r = repeats[k];
    // The tests come one per digit position, followed by the any-digit test at index `digits`.
    // Only that test shows its exact fraction; the position tests print their chance labelled as
    // 1/10.
    const bool any_digit = k == static_cast<size_t>(digits);
    rows.push_back({r.name, std::to_string(r.observed), Format("%.4f", r.Rate()),
                    any_digit ? Format("%.4f (%lld/%lld = %.10g)", any.value(),
                                       static_cast<long long>(any.numerator),
                                       static_cast<long long>(any.denominator), any.value())
                              : Format("%.4f (1/10)", r.chance),
                    PValueText(r.p_value), VerdictWords(r.flagged)});
  }
  c.out << TextTable(rows, 1);
  c.out << "\n";
  // The Holm line is printed only when JudgeBlanks counted at least one test.
  if (tests > 0) c.out << "判定: " << HolmText(tests, kBlanksLevel) << "。\n";
  c.out << kBlanksNotes;
}

void PrintBlanksCsv(CliContext& c, BlankKey key, int digits, const std::vector<NumberBlank>& blanks,
                    const std::vector<GapDistribution>& gaps,
                    const std::vector<RepeatTest>& repeats) {
  const std::string group = key == BlankKey::Box ? "box" : "straight";
  // Every record has all twelve columns, and the fields that do not apply to a row are left empty,
  // so each table kind can be filtered by its first field.
  c.out << CsvRecord({"table", "group", "item", "last_draw", "blank", "never", "observed",
                      "expected", "rate", "theory", "p_value", "verdict"});
  for (const NumberBlank& b : blanks) {
    const bool never = b.last_draw == 0;
    c.out << CsvRecord({"blank", group, b.number, never ? "" : std::to_string(b.last_draw),
                        std::to_string(b.blank), never ? "1" : "0", "", "", "", "", "", ""});
  }
  for (const GapDistribution& d : gaps) {
    // Each class carries the test of its distribution.
    const std::string p = d.fit.df > 0 ? Format("%.6g", d.fit.p_value) : "";
    for (const GapClass& g : d.classes) {
      c.out << CsvRecord({"gap", group + " p=" + GroupText(d, digits), ClassText(g), "", "", "",
                          std::to_string(g.observed), Format("%.4f", g.expected), "", "", p,
                          GapVerdict(d)});
    }
  }
  for (size_t k = 0; k < repeats.size(); ++k) {
    const RepeatTest& r = repeats[k];
    const std::string item =
        k == static_cast<size_t>(digits) ? "any digit" : "position " + std::to_string(k + 1);
    // The expected count is chance × pairs; a chance of 0.1 over 500 pairs gives 50.0000.
    c.out << CsvRecord({"repeat", "pairs=" + std::to_string(r.pairs), item, "", "", "",
                        std::to_string(r.observed), Format("%.4f", r.chance * r.pairs),
                        Format("%.6f", r.Rate()), Format("%.10g", r.chance),
                        Format("%.6g", r.p_value), VerdictWords(r.flagged)});
  }
}

}  // namespace

int CmdBlanks(CliContext& c, const CliArgs& given) {
  // The arguments are copied because TakeFlags rewrites them.
  CliArgs args = given;
  bool box = false;
  if (!TakeFlags(&args, {{"--box", &box}}) || args.size() != 1) {
    return UsageError(c, "blanks: G [--box] [--csv] を指定してください");
  }
  GameKind game;
  if (!ParseGame(args[0], &game)) {
    return UsageError(c, "blanks: ゲームは 3 か 4 です (" + args[0] + ")");
  }
  const int digits = Digits(game);
  const int count = c.s.Game(game).Count;
  const DrawColumn& numbers = c.s.Game(game).Numbers;
  const int counted = static_cast<int>(CountedDraws(numbers, digits, 1, count).size());
  // With no countable draw, no table can be built, so this is reported as a usage error with
  // status 2.
  if (counted < 1) return UsageError(c, "blanks: 履歴に集計できる抽選がありません");
  const BlankKey key = box ? BlankKey::Box : BlankKey::Straight;
  const std::vector<NumberBlank> blanks = CurrentBlanks(numbers, digits, key, count);
  std::vector<GapDistribution> gaps = GapDistributions(numbers, digits, key, count);
  std::vector<RepeatTest> repeats = RepeatTests(CountRepeats(numbers, digits, count), digits);
  // JudgeBlanks runs before either printer and receives gaps and repeats, the only results that
  // are not const. Its count of tests feeds the Holm line of the table.
  const size_t tests = JudgeBlanks(gaps, repeats);
  if (c.csv) {
    PrintBlanksCsv(c, key, digits, blanks, gaps, repeats);
  } else {
    PrintBlanksTable(c, game, key, count, counted, blanks, gaps, repeats, tests);
  }
  return 0;
}

// crowd G [FROM TO]: how each class of winning number pays against the
// payout level of the draws around it.
int CmdCrowd(CliContext& c, const CliArgs& given) {
  CliArgs args = given;
  GameKind game;
  // The size check comes before args[0] is parsed, so an empty list never reaches the index.
  if (!TakeFlags(&args, {}) || (args.size() != 1 && args.size() != 3) ||
      !ParseGame(args[0], &game)) {
    return UsageError(c, "crowd: G [FROM TO] [--csv] を指定してください");
  }
  const GameData& g = c.s.Game(game);
  int from = 1, to = g.Count;
  // Without FROM TO, the range is the whole history; with them, it must satisfy 1 ≤ FROM ≤ TO ≤
  // Count.
  if (args.size() == 3 && (!ParseInt(args[1], &from) || !ParseInt(args[2], &to) || from > to ||
                           from < 1 || to > g.Count)) {
    return UsageError(c, "crowd: 範囲は 1 から " + std::to_string(g.Count) + " までです");
  }
  const std::vector<CrowdRow> rows = CrowdTable(g, from, to);
  if (c.csv) {
    c.out << CsvRecord({"class", "draws", "ratio", "low", "high"});
    for (const CrowdRow& r : rows) {
      // The 95 % bounds need at least two draws, so they are empty below that. The ratio is
      // written even for a class with no draws, where the table shows "-".
      c.out << CsvRecord({CrowdClassName(r.kind), std::to_string(r.draws), Format("%.4f", r.ratio),
                          r.draws >= 2 ? Format("%.4f", r.low) : "",
                          r.draws >= 2 ? Format("%.4f", r.high) : ""});
    }
    return 0;
  }
  c.out << GameName(game) << " 第" << from << "回-第" << to << "回: 当選番号の種類ごとの配当\n\n";
  std::vector<std::vector<std::string>> table = {{"種類", "回数", "配当/水準", "95 % 範囲"}};
  for (const CrowdRow& r : rows) {
    table.push_back({CrowdClassName(r.kind), std::to_string(r.draws),
                     r.draws > 0 ? Format("%.2f", r.ratio) : "-",
                     r.draws >= 2 ? Format("%.2f - %.2f", r.low, r.high) : "-"});
  }
  c.out << TextTable(table, 1) << "\n";
  c.out << "配当/水準: その回のストレート配当 ÷ 前後 50 回の平均 (その回を除く)。"
           "1 より小さい種類は多くの人が買う番号で、当たっても当選金を大勢で分けます。\n"
           "当たりやすさはどの番号も同じです (1/"
        << NumberSpace(Digits(game)) << ")。\n";
  return 0;
}

int CmdFairness(CliContext& c, const CliArgs& given) {
  CliArgs args = given;
  int from = 0, to = 0;
  // FROM and TO are required here, unlike crowd, where they are optional.
  if (!TakeFlags(&args, {}) || args.size() != 3 || !ParseInt(args[1], &from) ||
      !ParseInt(args[2], &to)) {
    return UsageError(c, "fairness: G FROM TO [--csv] を指定してください");
  }
  GameKind game;
  if (!ParseGame(args[0], &game)) {
    return UsageError(c, "fairness: ゲームは 3 か 4 です (" + args[0] + ")");
  }
  const int count = c.s.Game(game).Count;
  const std::string range = std::to_string(from) + "-" + std::to_string(to);
  // Order is checked before bounds, so a reversed range gets its own message even when it is also
  // outside the history.
  if (from > to) {
    return UsageError(c, "fairness: 開始回が終了回より後です (" + range + ")");
  }
  if (from < 1 || to > count) {
    return UsageError(c, "fairness: 範囲 " + range + " が履歴 (第1回-第" + std::to_string(count) +
                             "回) の外です");
  }
  const Fairness fairness = TestFairness(c.s.Game(game).Numbers, Digits(game), from, to);
  // A range can be inside the history and still hold no countable draw; that is also status 2.
  if (fairness.draws < 1) {
    return UsageError(c, "fairness: 範囲 " + range + " に集計できる抽選がありません");
  }
  if (c.csv) {
    c.out << CsvRecord({"test", "draws", "statistic", "df", "p_value", "verdict", "expected",
                        "subject", "largest_ratio", "fair_largest_ratio"});
    for (const FairnessTest& t : fairness.tests) {
      c.out << CsvRecord({t.name, std::to_string(fairness.draws),
                          Format("%.4f", t.result.statistic), std::to_string(t.result.df),
                          Format("%.6g", t.result.p_value), Verdict(t),
                          Format("%.4g", t.result.expected), t.subject,
                          Format("%.4f", t.LargestRatio()), Format("%.4f", t.fair_largest_ratio)});
    }
    return 0;
  }
  c.out << GameName(game) << " 第" << from << "回-第" << to << "回 (集計 " << fairness.draws
        << " 回)\n";
  std::vector<std::vector<std::string>> rows = {
      {"検定", "対象", "判定", "χ²値", "自由度", "p 値", "最多 / 期待"}};
  for (const FairnessTest& t : fairness.tests) {
    rows.push_back({t.name, t.subject, VerdictText(t), Format("%.3f", t.result.statistic),
                    std::to_string(t.result.df), PValueText(t.result.p_value),
                    LargestRatioText(t)});
  }
  // The name, subject and verdict columns are left-aligned, and the figures are right-aligned.
  c.out << TextTable(rows, 3);
  // The Holm correction is applied over the number of tests actually run.
  c.out << "判定: " << HolmText(fairness.tests.size(), kFairnessLevel) << "。\n"
        << "最多 / 期待: 最も多く出た数字 (組合せ) の出現数が期待度数の何倍か "
           "(公平な抽選でもばらつきで 1 倍を超えます)。\n"
        << "組合せの検定は隣り合う 2 桁の組 100 通りを数え、どちらかの桁の偏りにも反応します。\n";
  return 0;
}

}  // namespace kav34
