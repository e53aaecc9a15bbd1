/*
 * Supplies the tests with the shipped results files, their parsed draws, and JSON texts shaped
 * like the data set's service documents. ShippedResultsCsv reads both files once and keeps them.
 * ShippedDataSet parses those bytes with ParseDataSet and keeps the draws. DrawElement turns one
 * draw into a JSON object, and the public writers build lists, single draws, version and catalog
 * documents from it. AsTheServiceHasThem edits a copy of the draws before they are serialized, so
 * service documents can carry the corrected figures.
 */
#include "support/dataset_fixtures.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "support/build_paths.h"

namespace kav34 {

// Prints the five payouts in a fixed order, straight, box, set_straight, set_box and mini, joined
// by "/". A Numbers4 draw therefore still shows a fifth field, usually "-".
void PrintTo(const SourceDraw& draw, std::ostream* out) {
  *out << "{" << draw.draw << ", " << draw.date << ", " << draw.number << ", ";
  const char* separator = "";
  // The separator is empty before the first payout and "/" after it, so no slash leads or trails.
  for (const auto& payout : {draw.straight, draw.box, draw.set_straight, draw.set_box, draw.mini}) {
    *out << separator;
    if (payout) {
      *out << *payout;
    } else {
      *out << "-";
    }
    separator = "/";
  }
  *out << "}";
}

namespace testing {
namespace {

std::string ReadShippedFile(GameKind game) {
  const std::string path =
      std::string(build_paths::DataDir()) +
      (game == GameKind::Numbers3 ? "/numbers3_results.csv" : "/numbers4_results.csv");
  // Binary mode keeps the bytes exactly as they are on disk, with no line-ending translation, so
  // tests see the file as shipped.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<SourceDraw> ReadShippedDraws(GameKind game) {
  std::vector<SourceDraw> draws;
  // Parses the cached bytes from ShippedResultsCsv, so the file is read once for both the bytes
  // and the draws.
  const Status read = ParseDataSet(ShippedResultsCsv(game), game, &draws);
  if (!read.ok()) throw std::runtime_error("shipped results: " + read.message());
  return draws;
}

}  // namespace

const std::string& ShippedResultsCsv(GameKind game) {
  // Function-local statics: the first call for either game reads both files, and initialization is
  // thread-safe. If a read throws, the static stays uninitialized and the next call tries again.
  static const std::string numbers3 = ReadShippedFile(GameKind::Numbers3);
  static const std::string numbers4 = ReadShippedFile(GameKind::Numbers4);
  return game == GameKind::Numbers3 ? numbers3 : numbers4;
}

const std::vector<SourceDraw>& ShippedDataSet(GameKind game) {
  // Both games are parsed on the first call. A parse failure throws here, and the next call
  // retries it.
  static const std::vector<SourceDraw> numbers3 = ReadShippedDraws(GameKind::Numbers3);
  static const std::vector<SourceDraw> numbers4 = ReadShippedDraws(GameKind::Numbers4);
  return game == GameKind::Numbers3 ? numbers3 : numbers4;
}

namespace {

using OrderedJson = nlohmann::ordered_json;

const char* Id(GameKind game) { return game == GameKind::Numbers3 ? "numbers3" : "numbers4"; }

// One draw as an element of the data set's JSON. As the service writes it
// (`service`): its date always, 0 for the box and set of a number not sold
// so, and its game when `with_game`; else an unknown figure or date is null.
OrderedJson DrawElement(GameKind game, const SourceDraw& d, bool service, bool with_game) {
  // True when some two neighbouring digits differ, that is, unless every digit is the same. "191"
  // counts as sold as box, and so does "119"; "111" does not.
  const bool sold_as_box =
      std::adjacent_find(d.number.begin(), d.number.end(), std::not_equal_to<>()) != d.number.end();
  OrderedJson element = OrderedJson::object();
  if (with_game) element["game"] = Id(game);
  element["draw_no"] = d.draw;
  // Only the plain data set turns an empty date into null; the service form writes the empty
  // string as it is.
  element["draw_date"] = d.date.empty() && !service ? OrderedJson(nullptr) : OrderedJson(d.date);
  OrderedJson values = OrderedJson::array();
  for (char digit : d.number) values.push_back(digit - '0');
  element["result"] = {{"values", values}, {"display", d.number}};
  OrderedJson prize = OrderedJson::object();
  // Member pointers let one loop write each payout under its key, in the service's key order.
  const std::pair<const char*, std::optional<long long> SourceDraw::*> prizes[] = {
      {"straight", &SourceDraw::straight},
      {"box", &SourceDraw::box},
      {"set_straight", &SourceDraw::set_straight},
      {"set_box", &SourceDraw::set_box},
      {"mini", &SourceDraw::mini}};
  for (const auto& [name, member] : prizes) {
    // Numbers4 elements carry no "mini" key at all, not even a null one.
    if (member == &SourceDraw::mini && game != GameKind::Numbers3) continue;
    const std::optional<long long>& yen = d.*member;
    // Only box, set_straight and set_box can become 0. For "111" with no box figure, the service
    // form writes box 0, while the plain form writes null. Straight and mini stay null when
    // unknown.
    const bool not_sold =
        service && !sold_as_box && member != &SourceDraw::straight && member != &SourceDraw::mini;
    // A known figure always wins, even for a number not sold as box.
    prize[name] = yen ? OrderedJson(*yen) : not_sold ? OrderedJson(0) : OrderedJson(nullptr);
  }
  element["prize"] = prize;
  return element;
}

OrderedJson DrawList(GameKind game, const std::vector<SourceDraw>& draws, bool service) {
  OrderedJson list = OrderedJson::array();
  for (const SourceDraw& d : draws) list.push_back(DrawElement(game, d, service, false));
  return list;
}

}  // namespace

std::string ServicePath(GameKind game, const std::string& name) {
  return std::string("/api/v2/games/") + Id(game) + "/" + name;
}

std::string DataSetJson(GameKind game, const std::vector<SourceDraw>& draws) {
  return DrawList(game, draws, false).dump();
}

std::string ServiceDrawsJson(GameKind game, const std::vector<SourceDraw>& draws) {
  return DrawList(game, draws, true).dump(2) + "\n";
}

std::string ServiceLatestJson(GameKind game, const SourceDraw& last) {
  return DrawElement(game, last, true, true).dump(2) + "\n";
}

std::string ServiceVersionJson(GameKind game, const SourceDraw& last) {
  OrderedJson version = OrderedJson::object();
  version["game"] = Id(game);
  // The version string joins the last draw's date and number with "-". The fixed time suffix in
  // last_update and the run of 64 'a' characters below are constant fixture text.
  version["version"] = last.date + "-" + std::to_string(last.draw);
  version["schema"] = "2.0.0";
  version["last_update"] = last.date + "T20:50:46.729336+09:00";
  version["latest_draw_no"] = last.draw;
  version["latest_date"] = last.date;
  version["total_records"] = last.draw;
  version["source_sha256"] = std::string(64, 'a');
  return version.dump(2) + "\n";
}

std::string ServiceCatalogJson() {
  OrderedJson games = OrderedJson::array();
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    const int digits = game == GameKind::Numbers3 ? 3 : 4;
    OrderedJson entry = OrderedJson::object();
    entry["id"] = Id(game);
    entry["name"] = digits == 3 ? "ナンバーズ3" : "ナンバーズ4";
    entry["number_count"] = digits;
    entry["api_path"] = ServicePath(game, "version.json");
    entry["api"] = {{"namespace", Id(game)},
                    {"version_path", ServicePath(game, "version.json")},
                    {"latest_path", ServicePath(game, "latest.json")},
                    {"draws_full_path", ServicePath(game, "draws.full.json")}};
    games.push_back(entry);
  }
  OrderedJson catalog = OrderedJson::object();
  catalog["schema"] = "2.0.0";
  catalog["generated_at"] = "2026-08-21T20:50:46+09:00";
  catalog["games"] = games;
  return catalog.dump(2) + "\n";
}

// Takes the draws by value and returns the edited copy. Numbers4 draws come back unchanged.
std::vector<SourceDraw> AsTheServiceHasThem(GameKind game, std::vector<SourceDraw> draws) {
  if (game != GameKind::Numbers3) return draws;
  // Draw n sits at index n - 1, so the list must start at draw 1 with no gaps. at() throws
  // std::out_of_range when fewer than 4238 draws are given.
  const auto at = [&draws](int draw) -> SourceDraw& {
    return draws.at(static_cast<size_t>(draw - 1));
  };
  // Each payout of draw 1976 is copied from draw 1975, and each payout of draw 2105 from draw
  // 2104, including unknown ones.
  for (int repeated : {1976, 2105}) {
    SourceDraw& d = at(repeated);
    const SourceDraw& before = at(repeated - 1);
    d.straight = before.straight;
    d.box = before.box;
    d.set_straight = before.set_straight;
    d.set_box = before.set_box;
    d.mini = before.mini;
  }
  // These two replace only set_straight; the other payouts of these draws are left as parsed.
  at(189).set_straight = 96400;
  at(4238).set_straight = 68800;
  return draws;
}

}  // namespace testing
}  // namespace kav34
