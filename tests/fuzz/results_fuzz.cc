// The results table that the default histories are built from, read as an
// arbitrary text. Odd-sized inputs are read as Numbers4 tables.
#include "core/install.h"
#include "core/text.h"
#include "fuzz_support.h"

using namespace kav34;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int digits = Digits(fuzz::GameOf(size));
  std::vector<std::pair<std::string, std::string>> draws = {{"left", "over"}};
  const Status parsed = ParseResultsTable(fuzz::Bytes(data, size), digits, &draws);
  if (!parsed.ok()) {
    FUZZ_CHECK(parsed.message().rfind("results table line ", 0) == 0);
    return 0;
  }
  for (const auto& [number, payout] : draws) {
    FUZZ_CHECK(number.size() == static_cast<size_t>(digits) && IsAsciiDigits(number));
    FUZZ_CHECK(IsAsciiDigits(payout));
  }
  return 0;
}
