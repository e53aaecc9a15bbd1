#include "update/merge.h"

#include "check/rules.h"
#include "core/datafiles.h"
#include "core/text.h"
#include "entry/entry.h"

namespace kav34 {
namespace {

using YenField = int DrawDetails::*;
using SourceField = std::optional<long long> SourceDraw::*;

struct OtherPayout {
  YenField stored;
  SourceField source;
  const char* name;
};
constexpr OtherPayout kOtherPayouts[] = {
    {&DrawDetails::box, &SourceDraw::box, "ボックス"},
    {&DrawDetails::set_straight, &SourceDraw::set_straight, "セット・ストレート"},
    {&DrawDetails::set_box, &SourceDraw::set_box, "セット・ボックス"},
    {&DrawDetails::mini, &SourceDraw::mini, "ミニ"},
};

std::string DrawText(int draw) { return "第" + DecimalText(draw) + "回"; }

int YenOf(const std::optional<long long>& yen) {
  return yen ? static_cast<int>(*yen) : DrawDetails::kUnknown;
}

// The data set writes 0 for the box and set payouts of a number not sold
// so (333, 5555): that is "not sold", not a payout of 0 yen.
SourceDraw AsRead(SourceDraw d) {
  if (Sellable(BetType::Box, d.number)) return d;
  for (SourceField f : {&SourceDraw::box, &SourceDraw::set_straight, &SourceDraw::set_box}) {
    if (d.*f == 0) (d.*f).reset();
  }
  return d;
}

// Why a line of the source cannot be taken, or "": the lines the data set
// is known to get wrong. It has repeated a draw's payouts on the next
// draw's line (every payout the two give the same: as the payouts of a
// number are fixed shares of one pool, two draws that really paid the same
// look the same, and are not taken either), and written set figures that
// break set-straight = (straight + box) / 2 and set-box = box / 2; a figure
// that no draw can pay (0 yen, a box for 333) is as wrong.
std::string KnownWrong(GameKind game, const SourceDraw& d, const SourceDraw& before) {
  if (before.draw == d.draw - 1 && d.straight && before.straight == d.straight) {
    int same = 0;
    bool differ = false;
    for (const OtherPayout& p : kOtherPayouts) {
      if (!(d.*p.source) || !(before.*p.source)) continue;
      if (d.*p.source == before.*p.source) {
        ++same;
      } else {
        differ = true;
      }
    }
    if (!differ && same >= 2) {
      return "配当が" + DrawText(before.draw) + "と同じです (前の回の写しかもしれません)";
    }
  }
  DrawDetails figures;
  for (const OtherPayout& p : kOtherPayouts) figures.*p.stored = YenOf(d.*p.source);
  return FiguresProblem(game, d.number, d.straight, figures);
}

// The source's figures over what is known of the draw: a known figure is
// never replaced by an unknown one nor by a different one (that is a
// conflict, reported). The number key is the history's.
DrawDetails Filled(const DrawDetails& known, const SourceDraw& d, int number,
                   std::vector<std::string>* conflicts) {
  DrawDetails out = known;
  out.number = number;
  const int date = ParseIsoDate(d.date);
  if (out.date == 0) out.date = date;
  for (const OtherPayout& p : kOtherPayouts) {
    const std::optional<long long>& given = d.*p.source;
    if (!given) continue;
    if (out.*p.stored == DrawDetails::kUnknown) {
      out.*p.stored = static_cast<int>(*given);
    } else if (out.*p.stored != *given) {
      conflicts->push_back(DrawText(d.draw) + " " + p.name + ": 保存 " + Yen(out.*p.stored) +
                           " 円, 元データ " + Yen(*given) + " 円");
    }
  }
  return out;
}

}  // namespace

MergeOutcome ApplyDataSet(SharedState& s, GameKind game, const std::vector<SourceDraw>& source,
                          const DateTime& now) {
  MergeOutcome outcome;
  GameData& g = s.Game(game);
  auto refuse = [&](const std::string& why) {
    outcome.refused = Status::Error(ErrorKind::kInvalid, why);
    return outcome;
  };
  if (source.empty()) return outcome;
  // Draws the source skips: the first one missing, between its first draw
  // and its last, or between the stored draws and the first new one.
  for (size_t k = 1; k < source.size(); ++k) {
    if (source[k].draw != source[k - 1].draw + 1) {
      return refuse("元データに" + DrawText(source[k - 1].draw + 1) + "がありません");
    }
  }
  if (source.back().draw > g.Count && source.front().draw > g.Count + 1) {
    return refuse("元データに" + DrawText(g.Count + 1) + "がありません");
  }
  if (source.back().draw > kMaxDraw) {
    return refuse("抽選回は 9999 までです (元データは" + DrawText(source.back().draw) + "まで)");
  }

  std::vector<DrawDetails> details = g.Details;
  std::vector<NewDraw> added;
  std::vector<int> filled;
  SourceDraw before;  // the line before, from the source or the history
  for (const SourceDraw& given : source) {
    SourceDraw d = AsRead(given);
    const size_t k = static_cast<size_t>(d.draw);
    if (before.draw != d.draw - 1) {
      const std::vector<SourceDraw> stored = StoredDataSet(g, d.draw - 1, d.draw - 1);
      before = stored.empty() ? SourceDraw() : stored.front();
    }
    const std::string wrong = KnownWrong(game, d, before);
    before = d;
    if (!wrong.empty()) {
      const std::string report = DrawText(d.draw) + " " + d.number + ": " + wrong;
      if (d.draw > g.Count) {
        // A new draw after it would leave it empty: the update stops there.
        outcome.untrusted.push_back(report);
        outcome.held_back = d.draw;
        break;
      }
      // A line that tells nothing the history does not hold already is no
      // news. Of any other, only the date is taken: the faults are in the
      // payouts.
      const std::vector<SourceDraw> stored = StoredDataSet(g, d.draw, d.draw);
      if (!stored.empty() && stored.front() == d) continue;
      outcome.untrusted.push_back(report);
      SourceDraw dated;
      dated.draw = d.draw;
      dated.number = d.number;
      dated.date = d.date;
      d = std::move(dated);
    }
    if (d.draw > g.Count) {
      if (!d.straight || *d.straight % 100 != 0 ||
          !IsPayoutText(game, DecimalText(*d.straight / 100))) {
        return refuse(
            "元データの" + DrawText(d.draw) + "のストレート配当" +
            (d.straight ? " " + Yen(*d.straight) + " 円は登録できません" : "がありません"));
      }
      added.push_back({d.draw, d.number, DecimalText(*d.straight / 100)});
    } else {
      const std::string_view number = g.Numbers[k];
      const std::string_view payout = g.Payouts[k];
      // A skipped draw stays for the user to correct; a different number or
      // straight payout is the user's to settle.
      if (number.empty()) continue;
      if (number != d.number || (d.straight && NumericValue(payout) != *d.straight)) {
        outcome.conflicts.push_back(
            DrawText(d.draw) + ": 保存 " + std::string(number) + " / " + Yen(NumericValue(payout)) +
            " 円, 元データ " + d.number + " / " +
            (d.straight ? Yen(*d.straight) + " 円" : std::string("配当なし")) +
            " (kav34-cli correct で直せます)");
        continue;
      }
    }
    if (details.size() <= k) details.resize(k + 1);
    const DrawDetails before = d.draw <= g.Count ? DetailsOf(g, d.draw) : DrawDetails{};
    const DrawDetails after = Filled(before, d, NumericValue(d.number), &outcome.conflicts);
    if (after == details[k]) continue;
    details[k] = after;
    if (d.draw <= g.Count && after != before) filled.push_back(d.draw);
  }

  // The payout file first: its lines for the new draws wait for the history
  // (DetailsOf pairs them by number), so a crash between the writes loses
  // nothing stored.
  if (details != g.Details) {
    const std::vector<DrawDetails> kept = std::move(g.Details);
    g.Details = std::move(details);
    outcome.saved = SaveDrawDetails(s, game);
    if (!outcome.saved.ok()) {
      g.Details = kept;
      return outcome;
    }
  }
  outcome.filled = static_cast<int>(filled.size());
  outcome.saved = StoreNewDraws(s, game, added, now, std::move(filled));
  if (outcome.saved.ok()) outcome.added = static_cast<int>(added.size());
  return outcome;
}

bool LacksFigures(const GameData& g) {
  for (int draw = 1; draw <= g.Count; ++draw) {
    if (!g.Numbers[static_cast<size_t>(draw)].empty() && DetailsOf(g, draw).date == 0) return true;
  }
  return false;
}

std::vector<SourceDraw> StoredDataSet(const GameData& g, int from, int to) {
  std::vector<SourceDraw> draws;
  draws.reserve(static_cast<size_t>(std::max(0, std::min(to, g.Count) - std::max(from, 1) + 1)));
  for (int draw = std::max(from, 1); draw <= std::min(to, g.Count); ++draw) {
    const size_t k = static_cast<size_t>(draw);
    if (g.Numbers[k].empty()) continue;
    SourceDraw d;
    d.draw = draw;
    d.number = std::string(g.Numbers[k]);
    d.straight = NumericValue(g.Payouts[k]);
    const DrawDetails known = DetailsOf(g, draw);
    if (known.date != 0) d.date = IsoDateText(known.date);
    for (const OtherPayout& p : kOtherPayouts) {
      if (known.*p.stored != DrawDetails::kUnknown) d.*p.source = known.*p.stored;
    }
    if (g.Kind != GameKind::Numbers3) d.mini.reset();
    draws.push_back(std::move(d));
  }
  return draws;
}

}  // namespace kav34
