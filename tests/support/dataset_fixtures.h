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

}  // namespace testing
}  // namespace kav34
