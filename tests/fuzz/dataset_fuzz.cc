// The public data set of results as a download may bring it: arbitrary bytes
// read as a data set (JSON list or CSV) and as its version document. Odd-sized
// inputs are read for Numbers4. A data set read keeps its bounds and writes
// back in the shipped form to the same draws; a refusal leaves no draws and
// says why in UTF-8.
#include "core/text.h"
#include "fuzz_support.h"
#include "update/dataset.h"

using namespace kav34;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const GameKind game = fuzz::GameOf(size);
  const std::string_view body = fuzz::Bytes(data, size);

  std::vector<SourceDraw> draws = {SourceDraw{}};
  const Status parsed = ParseDataSet(body, game, &draws);
  if (!parsed.ok()) {
    FUZZ_CHECK(draws.empty());
    FUZZ_CHECK(fuzz::IsStrictUtf8(parsed.message()));
  } else {
    int last = 0;
    for (const SourceDraw& draw : draws) {
      FUZZ_CHECK(draw.draw > last && draw.draw <= kMaxSourceDraw);
      last = draw.draw;
      FUZZ_CHECK(draw.number.size() == static_cast<size_t>(Digits(game)) &&
                 IsAsciiDigits(draw.number));
      FUZZ_CHECK(draw.date.empty() || draw.date.size() == 10);
      for (const auto& payout :
           {draw.straight, draw.box, draw.set_straight, draw.set_box, draw.mini})
        FUZZ_CHECK(!payout || (*payout >= 0 && *payout <= kMaxSourcePayoutYen));
      FUZZ_CHECK(game == GameKind::Numbers3 || !draw.mini);
    }
    std::vector<SourceDraw> again;
    FUZZ_CHECK(ParseDataSet(DataSetCsv(game, draws), game, &again).ok() && again == draws);
  }

  int latest = -1;
  const Status version = ParseVersionDocument(body, &latest);
  if (version.ok()) {
    FUZZ_CHECK(latest >= 1 && latest <= kMaxSourceDraw);
  } else {
    FUZZ_CHECK(latest == -1 && fuzz::IsStrictUtf8(version.message()));
  }
  return 0;
}
