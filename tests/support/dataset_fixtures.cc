#include "support/dataset_fixtures.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "support/build_paths.h"

namespace kav34 {

void PrintTo(const SourceDraw& draw, std::ostream* out) {
  *out << "{" << draw.draw << ", " << draw.date << ", " << draw.number << ", ";
  const char* separator = "";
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
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<SourceDraw> ReadShippedDraws(GameKind game) {
  std::vector<SourceDraw> draws;
  const Status read = ParseDataSet(ShippedResultsCsv(game), game, &draws);
  if (!read.ok()) throw std::runtime_error("shipped results: " + read.message());
  return draws;
}

}  // namespace

const std::string& ShippedResultsCsv(GameKind game) {
  static const std::string numbers3 = ReadShippedFile(GameKind::Numbers3);
  static const std::string numbers4 = ReadShippedFile(GameKind::Numbers4);
  return game == GameKind::Numbers3 ? numbers3 : numbers4;
}

const std::vector<SourceDraw>& ShippedDataSet(GameKind game) {
  static const std::vector<SourceDraw> numbers3 = ReadShippedDraws(GameKind::Numbers3);
  static const std::vector<SourceDraw> numbers4 = ReadShippedDraws(GameKind::Numbers4);
  return game == GameKind::Numbers3 ? numbers3 : numbers4;
}

std::string DataSetJson(GameKind game, const std::vector<SourceDraw>& draws) {
  using Json = nlohmann::ordered_json;
  std::vector<std::pair<const char*, std::optional<long long> SourceDraw::*>> prizes = {
      {"straight", &SourceDraw::straight},
      {"box", &SourceDraw::box},
      {"set_straight", &SourceDraw::set_straight},
      {"set_box", &SourceDraw::set_box}};
  if (game == GameKind::Numbers3) prizes.emplace_back("mini", &SourceDraw::mini);
  Json list = Json::array();
  for (const SourceDraw& draw : draws) {
    Json values = Json::array();
    for (char digit : draw.number) values.push_back(digit - '0');
    Json prize = Json::object();
    for (const auto& [name, member] : prizes) {
      const std::optional<long long>& payout = draw.*member;
      prize[name] = payout ? Json(*payout) : Json(nullptr);
    }
    Json element = Json::object();
    element["draw_no"] = draw.draw;
    element["draw_date"] = draw.date.empty() ? Json(nullptr) : Json(draw.date);
    element["result"] = {{"values", values}, {"display", draw.number}};
    element["prize"] = prize;
    list.push_back(std::move(element));
  }
  return list.dump();
}

}  // namespace testing
}  // namespace kav34
