// The purchase ledger "WKAVLEDG.DAT" as the ledger commands read it.
#include "core/fileops.h"
#include "fuzz_support.h"
#include "ledger/ledger.h"

using namespace kav34;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);
  fuzz::WriteDataFile(kLedgerFile, bytes);

  SharedState s;
  s.Folder.DataDir = fuzz::DataDir();
  Ledger ledger;
  ledger.purchases.resize(1);  // left over from before: a read starts afresh
  const Status loaded = LoadLedger(s, &ledger);
  FUZZ_CHECK(loaded.ok() == s.Folder.UnreadableFiles.empty());
  FUZZ_CHECK(fuzz::ReadDataFile(kLedgerFile) == bytes);
  if (!loaded.ok()) {
    FUZZ_CHECK(loaded.message().rfind(kLedgerFile, 0) == 0);
    FUZZ_CHECK(ledger.purchases.empty());
    return 0;
  }

  // What was read is a ledger the program could have written: it writes
  // back and reads the same.
  int last_id = 0;
  for (const Purchase& p : ledger.purchases) {
    FUZZ_CHECK(PurchaseProblem(p).empty());
    FUZZ_CHECK(p.id > last_id);
    last_id = p.id;
    int last_draw = 0;
    for (const DrawResult& r : p.results) {
      FUZZ_CHECK(r.draw > last_draw && p.Covers(p.game, r.draw));
      last_draw = r.draw;
    }
  }
  std::string written;
  FUZZ_CHECK(EncodeLedger(ledger, &written).ok());
  Ledger back;
  FUZZ_CHECK(ReadLedgerBytes(written, kLedgerFile, &back).ok());
  FUZZ_CHECK(back == ledger);
  return 0;
}
