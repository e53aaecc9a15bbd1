#include "windows/ledger_book.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kav34 {

LedgerBook::LedgerBook(SharedState& s) : s_(s) {}

const Ledger& LedgerBook::Get() {
  // Before start-up has chosen the data folder there is nothing to read.
  if (s_.DataDir.empty() || read_from_ == s_.DataDir) return ledger_;
  read_from_ = s_.DataDir;
  const Status loaded = LoadLedger(s_, &ledger_);
  error_ = loaded.ok() ? "" : loaded.message();
  return ledger_;
}

const std::string& LedgerBook::Error() {
  Get();
  return error_;
}

std::string LedgerBook::Add(Purchase p, int* id) {
  if (std::string problem = PurchaseProblem(p); !problem.empty()) return problem;
  if (!Error().empty()) return error_;
  const int added = AddPurchase(ledger_, std::move(p));
  // The check's hits are in the purchase's results: the caller reads them there.
  (void)CheckStoredDraws(ledger_, s_, added);
  if (Status saved = SaveLedger(s_, ledger_); !saved.ok()) {
    ledger_.purchases.pop_back();
    return saved.message();
  }
  if (id != nullptr) *id = added;
  return "";
}

std::string LedgerBook::Remove(int id) {
  if (!Error().empty()) return error_;
  auto& list = ledger_.purchases;
  auto at = std::find_if(list.begin(), list.end(), [&](const Purchase& p) { return p.id == id; });
  if (at == list.end()) return "購入 " + std::to_string(id) + " はありません";
  const auto place = at - list.begin();
  Purchase removed = std::move(*at);
  list.erase(at);
  if (Status saved = SaveLedger(s_, ledger_); !saved.ok()) {
    list.insert(list.begin() + place, std::move(removed));
    return saved.message();
  }
  return "";
}

LedgerCheck LedgerBook::CheckEntered(GameKind game, int draw, Status* saved) {
  if (saved != nullptr) *saved = Status::Ok();
  // An unreadable ledger is not checked: Error() says why.
  if (!Error().empty()) return {};
  // The purchases the check may change, as the file holds them.
  std::vector<std::pair<size_t, Purchase>> before;
  for (size_t k = 0; k < ledger_.purchases.size(); ++k) {
    if (ledger_.purchases[k].Covers(game, draw)) before.emplace_back(k, ledger_.purchases[k]);
  }
  LedgerCheck check = CheckDraw(ledger_, s_, game, draw);
  if (check.checked == 0) return check;  // nothing covers the draw: the file stays as it is
  Status status = SaveLedger(s_, ledger_);
  if (!status.ok()) {
    for (auto& [k, p] : before) ledger_.purchases[k] = std::move(p);
  }
  if (saved != nullptr) *saved = std::move(status);
  return check;
}

}  // namespace kav34
