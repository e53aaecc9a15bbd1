// The purchase ledger as the desktop program keeps it: read once, its
// purchases changed only together with its file, so what the windows show
// is what the disk holds; the outcomes follow the history in memory.
#pragma once

#include <string>

#include "core/state.h"
#include "core/status.h"
#include "ledger/ledger.h"

namespace kav34 {

// The purchase ledger of the data folder for the program's run: read at first use.
class LedgerBook {
 public:
  explicit LedgerBook(SharedState& s);
  // The ledger, read from the data folder at first use (again after the data folder changed).
  // When the file cannot be read, Error() says why (file name and line), the ledger is empty
  // and nothing in this run overwrites the file.
  const Ledger& Get();
  const std::string& Error();  // empty when the ledger was read fine (calls Get())
  // Adds a purchase: the PurchaseProblem text when it cannot be bought; else checks the draws the
  // history holds, saves, sets *id. Returns "" on success or the failure message (the ledger is
  // then read again: memory holds what the disk holds).
  std::string Add(Purchase p, long long* id = nullptr);
  // Removes a purchase and saves: "" or the failure message.
  std::string Remove(long long id);
  // Draws were entered, corrected or given their figures: checks every purchase covering one
  // (CheckDraw), the batch's checks and hits together, hits in draw order. Nothing is written:
  // the file holds the purchases only. LastCheck() keeps the result.
  LedgerCheck CheckEntered(const StoredDraws& stored);
  const LedgerCheck& LastCheck() const { return last_check_; }

 private:
  // After a failed save: reads the file again and returns the failure's message.
  std::string Reread(const Status& failed);

  SharedState& s_;
  // The data folder the ledger was read from; empty until the first read.
  std::string read_from_;
  Ledger ledger_;
  std::string error_;
  LedgerCheck last_check_;
};

}  // namespace kav34
