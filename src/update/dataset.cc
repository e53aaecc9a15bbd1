/*
 * Parses a results data set, either a JSON list or a CSV, into SourceDraw records, and writes
 * draws back out as CSV. ParseDataSet strips a UTF-8 BOM and picks the JSON reader when the first
 * non-blank character is '[' or '{'; otherwise ReadCsv runs. ReadCsv takes the first line that is
 * not empty as the header: ReadHeader maps its names into a CsvLayout. Each later line must have
 * the header's field count, is read by ReadCsvDraw, and must have a larger draw number than the
 * previous line. On any failure the list is cleared, so the caller gets every draw or none.
 */
#include "update/dataset.h"

#include <array>
#include <charconv>
#include <chrono>
#include <climits>

#include "core/csv.h"
#include "core/seqfile.h"
#include "core/text.h"
#include "update/dataset_rules.h"

namespace kav34 {
namespace dataset {

// Both ranges are inclusive.
bool IsDrawNumber(long long n) { return n >= 1 && n <= kMaxSourceDraw; }

bool IsPayout(long long n) { return n >= 0 && n <= kMaxSourcePayoutYen; }

// After the shape check (four digits, dash, two digits, dash, two digits), year_month_day::ok
// rejects days that do not exist, such as month 13 or February 30.
bool IsDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !IsAsciiDigits(text.substr(0, 4)) ||
      !IsAsciiDigits(text.substr(5, 2)) || !IsAsciiDigits(text.substr(8, 2)))
    return false;
  using namespace std::chrono;
  const year_month_day day{
      year(NumericValue(text.substr(0, 4))),
      month(static_cast<unsigned>(NumericValue(text.substr(5, 2)))),
      std::chrono::day(static_cast<unsigned>(NumericValue(text.substr(8, 2))))};
  return day.ok();
}

// Returns false only for text that is not all ASCII digits. A number too large for long long
// becomes LLONG_MAX and still returns true, so the caller's range check rejects it with a range
// message. For example, twenty 9s fail IsDrawNumber.
bool WholeNumberText(std::string_view text, long long* n) {
  if (!IsAsciiDigits(text)) return false;
  if (std::from_chars(text.data(), text.data() + text.size(), *n).ec != std::errc()) *n = LLONG_MAX;
  return true;
}

// Keeps at most kShownChars bytes and turns each byte outside printable ASCII into '?', so each
// byte of a multibyte UTF-8 character becomes '?'. An ellipsis marks text that was cut.
std::string Shown(std::string_view text) {
  std::string shown;
  for (char ch : text.substr(0, kShownChars)) shown += ch >= 0x20 && ch < 0x7f ? ch : '?';
  if (text.size() > kShownChars) shown += "…";
  return shown;
}

std::string Quoted(std::string_view text) { return "\"" + Shown(text) + "\""; }

namespace {

// Builds "<name> が<what>ではありません (<shown>)". Callers start `what` with a space.
std::string Fault(std::string_view name, std::string_view what, std::string_view shown) {
  std::string fault(name);
  fault += " が";
  fault += what;
  fault += "ではありません (";
  fault += shown;
  fault += ")";
  return fault;
}

}  // namespace

std::string DrawFault(std::string_view name, std::string_view shown) {
  return Fault(name, " 1 から " + std::to_string(kMaxSourceDraw) + " までの回号", shown);
}

std::string PayoutFault(std::string_view name, std::string_view shown) {
  return Fault(name, " 0 から " + Yen(kMaxSourcePayoutYen) + " 円までの金額", shown);
}

std::string DigitFault(std::string_view name, std::string_view shown) {
  return Fault(name, " 0 から 9 の数字", shown);
}

std::string DateFault(std::string_view name, std::string_view shown) {
  return Fault(name, " YYYY-MM-DD の日付", shown);
}

// Reconciles the winning-number column with the digit columns. Digits of the wrong length fail
// first. Without text, the digits alone are taken. Numeric text shorter than `count` is
// zero-padded before comparing with the digits: with count 4, "123" matches digits "0123". Without
// digits, the text itself must be exactly `count` ASCII digits. An empty digits_name selects the
// message used when there are no digit columns.
std::string WinningNumber(std::optional<std::string_view> text,
                          std::optional<std::string_view> digits, int count,
                          std::string_view text_name, std::string_view digits_name,
                          std::string* number) {
  const auto not_digits = [count](std::string_view name, std::string_view shown) {
    return Fault(name, " " + std::to_string(count) + " 桁の数字", shown);
  };
  if (digits && digits->size() != static_cast<size_t>(count))
    return not_digits(digits_name, Shown(*digits));
  if (!text) {
    if (!digits) {
      return digits_name.empty()
                 ? std::string(text_name) + " がありません"
                 : std::string(text_name) + " も " + std::string(digits_name) + " もありません";
    }
    *number = *digits;
    return "";
  }
  std::string padded(*text);
  if (IsAsciiDigits(*text) && text->size() < static_cast<size_t>(count))
    padded.insert(0, count - text->size(), '0');
  if (digits) {
    if (padded != *digits) {
      return std::string(text_name) + " (" + Shown(*text) + ") と " + std::string(digits_name) +
             " (" + std::string(*digits) + ") が合いません";
    }
  } else if (!IsAsciiDigits(*text) || text->size() != static_cast<size_t>(count)) {
    return not_digits(text_name, Quoted(*text));
  }
  *number = std::move(padded);
  return "";
}

// Draw numbers must strictly increase: after draw 100, another 100 fails. The first draw always
// passes.
std::string OrderFault(const std::vector<SourceDraw>& draws, int draw, std::string_view name) {
  if (draws.empty() || draws.back().draw < draw) return "";
  return std::string(name) + " (" + std::to_string(draw) + ") が前の回 (" +
         std::to_string(draws.back().draw) + ") より大きくありません";
}

Status NotResults(std::string_view why) {
  return Status::Error(ErrorKind::kInvalid,
                       "結果のデータではありません (" + std::string(why) + ")");
}

}  // namespace dataset

namespace {

using namespace dataset;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// A column of the CSV: where it stands in a line and its name as the
// header wrote it (-1: no such column).
struct CsvColumn {
  int index = -1;
  std::string_view name;
};

// The columns of a CSV by the header's names: the data set's own
// (draw_no, …, straight_payout, digit1 …) or the shipped form's (draw, …,
// straight), in any order and any case; other columns are left alone.
struct CsvLayout {
  // Only the first PayoutKindCount(game) payouts and the first Digits(game) digits are filled in.
  // `fields` is the header's field count, which every data line must match.
  CsvColumn draw, date, number;
  std::array<CsvColumn, 5> payouts;
  std::array<CsvColumn, 4> digits;
  size_t fields = 0;
};

Status LineFault(int line, const std::string& reason) {
  return Status::Error(ErrorKind::kInvalid, std::to_string(line) + " 行目: " + reason);
}

// Only A–Z are lowered; other bytes, UTF-8 included, pass through unchanged.
std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& ch : lower) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return lower;
}

// Each header field is lowered and matched against every wanted name, so any letter case works and
// unknown columns are ignored. Two fields landing on one column fail, for example both draw_no and
// draw. Without a draw column, the file is reported as not results at all. The other missing
// columns get a line fault. The date is optional, and the digit columns are required only when
// digit1 is present.
Status ReadHeader(const std::vector<std::string_view>& fields, int line, GameKind game,
                  CsvLayout* layout) {
  struct Wanted {
    CsvColumn* column;
    std::string_view source_name, shipped_name;
  };
  static constexpr std::string_view kDigitNames[] = {"digit1", "digit2", "digit3", "digit4"};
  std::vector<Wanted> wanted = {{&layout->draw, "draw_no", "draw"},
                                {&layout->date, "draw_date", "date"},
                                {&layout->number, "winning_number", "number"}};
  for (int k = 0; k < PayoutKindCount(game); ++k) {
    wanted.push_back({&layout->payouts[k], kPayoutKinds[k].source_name, kPayoutKinds[k].name});
  }
  for (int k = 0; k < Digits(game); ++k) wanted.push_back({&layout->digits[k], kDigitNames[k], ""});

  layout->fields = fields.size();
  for (size_t i = 0; i < fields.size(); ++i) {
    const std::string name = AsciiLower(fields[i]);
    for (const Wanted& w : wanted) {
      if (name != w.source_name && (w.shipped_name.empty() || name != w.shipped_name)) continue;
      if (w.column->index >= 0) return LineFault(line, "列 " + name + " が二つあります");
      *w.column = {static_cast<int>(i), fields[i]};
    }
  }
  if (layout->draw.index < 0)
    return NotResults(std::to_string(line) + " 行目に draw_no (または draw) の列がありません");
  const bool has_digits = layout->digits[0].index >= 0;
  for (const Wanted& w : wanted) {
    // The date may be missing; the digits all or none.
    if (w.column->index >= 0 || w.column == &layout->date ||
        (!has_digits && w.shipped_name.empty()))
      continue;
    std::string names(w.source_name);
    if (!w.shipped_name.empty()) names += " (または " + std::string(w.shipped_name) + ")";
    return LineFault(line, names + " の列がありません");
  }
  return Status::Ok();
}

// One line of the CSV as a draw; returns the fault, or "" with *draw set.
std::string ReadCsvDraw(const std::vector<std::string_view>& fields, const CsvLayout& layout,
                        GameKind game, SourceDraw* draw) {
  // Indexes are safe here because the caller checked that the line has the header's field count,
  // and every index used is either checked to be 0 or more or required by ReadHeader.
  auto field = [&](const CsvColumn& column) { return fields[column.index]; };
  long long n = 0;
  if (!WholeNumberText(field(layout.draw), &n) || !IsDrawNumber(n))
    return DrawFault(layout.draw.name, Quoted(field(layout.draw)));
  draw->draw = static_cast<int>(n);

  // An empty or missing date leaves draw->date as it was.
  if (layout.date.index >= 0 && !field(layout.date).empty()) {
    if (!IsDate(field(layout.date))) return DateFault(layout.date.name, Quoted(field(layout.date)));
    draw->date = field(layout.date);
  }

  // Each digit field must be exactly one ASCII digit. digits_name joins the first and last names
  // as the header wrote them, such as "Digit1-Digit4".
  const int count = Digits(game);
  std::string digits, digits_name;
  if (layout.digits[0].index >= 0) {
    for (int k = 0; k < count; ++k) {
      const std::string_view digit = field(layout.digits[k]);
      if (digit.size() != 1 || !IsAsciiDigits(digit))
        return DigitFault(layout.digits[k].name, Quoted(digit));
      digits += digit;
    }
    digits_name =
        std::string(layout.digits[0].name) + "-" + std::string(layout.digits[count - 1].name);
  }
  // Empty text and empty digits are both passed as absent.
  const std::string_view text = field(layout.number);
  std::string fault =
      WinningNumber(text.empty() ? std::nullopt : std::optional(text),
                    digits.empty() ? std::nullopt : std::optional<std::string_view>(digits), count,
                    layout.number.name, digits_name, &draw->number);
  if (!fault.empty()) return fault;

  // An empty payout is skipped, leaving that member of the draw untouched. Any other value must be
  // a whole number from 0 to kMaxSourcePayoutYen.
  for (int k = 0; k < PayoutKindCount(game); ++k) {
    const std::string_view payout = field(layout.payouts[k]);
    if (payout.empty()) continue;
    if (!WholeNumberText(payout, &n) || !IsPayout(n))
      return PayoutFault(layout.payouts[k].name, Quoted(payout));
    draw->*kPayoutKinds[k].member = n;
  }
  return "";
}

// Blank lines are skipped but still counted, so reported line numbers match the file. A trailing
// '\r' is removed so CRLF files read the same. The first fault ends the read, with the draws so
// far left in place.
Status ReadCsv(std::string_view text, GameKind game, std::vector<SourceDraw>* draws) {
  CsvLayout layout;
  bool header_read = false;
  std::vector<std::string_view> fields;
  std::string reason;
  for (int line_number = 1; !text.empty(); ++line_number) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    if (!SplitFieldViews(line, &fields, &reason)) return LineFault(line_number, reason);
    if (!header_read) {
      if (Status header = ReadHeader(fields, line_number, game, &layout); !header.ok())
        return header;
      header_read = true;
      continue;
    }
    if (fields.size() != layout.fields)
      return LineFault(line_number,
                       FieldCountReason(fields.size(), static_cast<int>(layout.fields)));
    SourceDraw draw;
    std::string fault = ReadCsvDraw(fields, layout, game, &draw);
    if (fault.empty()) fault = OrderFault(*draws, draw.draw, layout.draw.name);
    if (!fault.empty()) return LineFault(line_number, fault);
    draws->push_back(std::move(draw));
  }
  return Status::Ok();
}

}  // namespace

// A body that is empty or only whitespace is not results.
Status ParseDataSet(std::string_view body, GameKind game, std::vector<SourceDraw>* draws) {
  draws->clear();
  std::string_view text = body;
  if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
  const size_t first = text.find_first_not_of(" \t\r\n");
  Status read = first == std::string_view::npos            ? NotResults("中身がありません")
                : text[first] == '[' || text[first] == '{' ? ReadJsonList(body, game, draws)
                                                           : ReadCsv(text, game, draws);
  if (!read.ok()) draws->clear();
  return read;
}

// The header uses the shipped names ReadHeader accepts and has no digit columns. Each draw becomes
// one record, and an absent payout becomes an empty field.
std::string DataSetCsv(GameKind game, const std::vector<SourceDraw>& draws) {
  const int payouts = PayoutKindCount(game);
  std::vector<std::string> fields = {"draw", "date", "number"};
  for (int k = 0; k < payouts; ++k) fields.emplace_back(kPayoutKinds[k].name);
  std::string csv = CsvRecord(fields);
  for (const SourceDraw& draw : draws) {
    fields = {DecimalText(draw.draw), draw.date, draw.number};
    for (int k = 0; k < payouts; ++k) {
      const std::optional<long long>& payout = draw.*kPayoutKinds[k].member;
      fields.push_back(payout ? DecimalText(*payout) : "");
    }
    csv += CsvRecord(fields);
  }
  return csv;
}

}  // namespace kav34
