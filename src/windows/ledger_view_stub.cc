#include "windows/menu_actions.h"

namespace kav34 {

void OpenLedgerView(GameMenu&) {}  // no ledger window yet

}  // namespace kav34
