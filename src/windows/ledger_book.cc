#include "windows/ledger_book.h"

#include <algorithm>
#include <utility>

namespace kav34 {

LedgerBook::LedgerBook(SharedState& s) : s_(s) {}

const Ledger& LedgerBook::Get() {
  // Before start-up has chosen the data folder there is nothing to read.
  if (s_.Folder.DataDir.empty() || read_from_ == s_.Folder.DataDir) return ledger_;
  read_from_ = s_.Folder.DataDir;
  const Status loaded = LoadLedger(s_, &ledger_);
  error_ = loaded.ok() ? "" : loaded.message();
  return ledger_;
}

const std::string& LedgerBook::Error() {
  Get();
  return error_;
}

std::string LedgerBook::Add(Purchase p, long long* id) {
  if (std::string problem = PurchaseProblem(p); !problem.empty()) return problem;
  if (!Error().empty()) return error_;
  const long long added = AddPurchase(ledger_, std::move(p));
  if (added == 0) return kNoPurchaseIdLeft;
  // The check's hits are in the purchase's results: the caller reads them there.
  (void)CheckStoredDraws(ledger_, s_, added);
  if (Status saved = SaveLedger(s_, ledger_); !saved.ok()) return Reread(saved);
  if (id != nullptr) *id = added;
  return "";
}

std::string LedgerBook::Remove(long long id) {
  if (!Error().empty()) return error_;
  auto& list = ledger_.purchases;
  auto at = std::find_if(list.begin(), list.end(), [&](const Purchase& p) { return p.id == id; });
  if (at == list.end()) return "購入 " + std::to_string(id) + " はありません";
  list.erase(at);
  if (Status saved = SaveLedger(s_, ledger_); !saved.ok()) return Reread(saved);
  return "";
}

std::string LedgerBook::Reread(const Status& failed) {
  // A save can fail before the new file is in place or after (its folder
  // not flushed): the book takes what the disk holds either way.
  read_from_.clear();
  Get();
  return failed.message();
}

LedgerCheck LedgerBook::CheckEntered(const StoredDraws& stored) {
  last_check_ = LedgerCheck();
  // An unreadable ledger is not checked: Error() says why.
  if (!Error().empty()) return last_check_;
  for (int draw : stored.draws) {
    LedgerCheck one = CheckDraw(ledger_, s_, stored.game, draw);
    last_check_.checked += one.checked;
    last_check_.hits.insert(last_check_.hits.end(), one.hits.begin(), one.hits.end());
  }
  return last_check_;
}

}  // namespace kav34
