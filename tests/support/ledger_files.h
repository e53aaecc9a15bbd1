// Purchases and ledger files for the tests of the ledger, its book and the
// windows that show it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/datafiles.h"
#include "core/state.h"
#include "ledger/ledger.h"

namespace kav34::testing {

inline Purchase Bought(GameKind game, int first, int last, std::string number, BetType bet,
                       int units = 1) {
  Purchase p;
  p.game = game;
  p.first = first;
  p.last = last;
  p.number = std::move(number);
  p.bet = bet;
  p.units = units;
  return p;
}

// The ledger the data folder's file holds, read as a program would: the
// outcomes worked out from the histories on disk.
inline Ledger LedgerIn(const std::string& data_dir) {
  SharedState reader;
  reader.Folder.DataDir = data_dir;
  for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
    int records = 0;
    if (LoadDrawHistory(reader, game, &records).ok()) reader.Game(game).Count = records;
  }
  Ledger ledger;
  EXPECT_TRUE(LoadLedger(reader, &ledger).ok());
  return ledger;
}

}  // namespace kav34::testing
