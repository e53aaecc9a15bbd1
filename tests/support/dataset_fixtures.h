// The public data set of results as tests (and benchmarks) need it: the
// shipped results files, their draws, and the same draws as the data set's
// API gives them (a JSON list). Built without GoogleTest.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/state.h"
#include "update/dataset.h"

namespace kav34 {

// For failure messages: "{7054, 2026-08-21, 286, 100100/16600/58300/8300/10000}", "-" unknown.
void PrintTo(const SourceDraw& draw, std::ostream* out);

namespace testing {

// data/numbers3_results.csv or data/numbers4_results.csv, as bytes.
const std::string& ShippedResultsCsv(GameKind game);

// Its draws (1 to 7054) as ParseDataSet reads them, read once; throws
// std::runtime_error with the reader's message when the file does not read.
const std::vector<SourceDraw>& ShippedDataSet(GameKind game);

// The draws as the data set's API lists them:
// [{"draw_no":1,"draw_date":"1994-10-07","result":{"values":[1,9,1],"display":"191"},
//   "prize":{"straight":119800,"box":39900,"set_straight":79800,"set_box":19900,"mini":11900}}, …]
// with null for an unknown payout or date; Numbers4 has no "mini".
std::string DataSetJson(GameKind game, const std::vector<SourceDraw>& draws);

// The data set's service as it publishes a game's documents under
// /api/v2/games/<game>/ (JSON indented by two blanks, keys in its order,
// 0 for the box and set payouts of a number not sold so):
// draws.full.json, the list of every draw;
std::string ServiceDrawsJson(GameKind game, const std::vector<SourceDraw>& draws);
// latest.json, the last draw alone with its game;
std::string ServiceLatestJson(GameKind game, const SourceDraw& last);
// version.json, naming the last draw;
std::string ServiceVersionJson(GameKind game, const SourceDraw& last);
// and /api/v2/catalog/games.json, naming both games' documents.
std::string ServiceCatalogJson();
// The service's path of a game's document: "/api/v2/games/numbers3/" + name.
std::string ServicePath(GameKind game, const std::string& name);

// Draws as the data set itself has them where the shipped results were
// corrected: Numbers3 draws 1976 and 2105 with the payouts of the draw
// before them, and the set-straight figures of draws 189 and 4238 that
// break (straight + box) / 2.
std::vector<SourceDraw> AsTheServiceHasThem(GameKind game, std::vector<SourceDraw> draws);

}  // namespace testing
}  // namespace kav34
