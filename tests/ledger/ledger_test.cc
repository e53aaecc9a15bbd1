/*
 * Tests the purchase ledger: checking purchases against a draw history, summing them, rejecting
 * bad purchases, and the CP932 ledger file. AddPurchase gives each purchase the next id.
 * CheckDraw, CheckEveryPurchase, CheckStoredDraws and LoadLedger write one DrawResult per covered
 * draw into the purchase, replacing any earlier result for that draw. Totals and PurchaseTotals
 * add those results up. EncodeLedger writes only the purchases; ReadLedgerBytes and LoadLedger
 * read them back, and SaveLedger refuses to overwrite a file that failed to load.
 */
#include "ledger/ledger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backtest/real_histories.h"
#include "core/fileops.h"
#include "support/ledger_files.h"
#include "support/test_support.h"

namespace kav34 {
namespace {

using testing::Bought;
using testing::Sjis;

// Draws 1-6 of Numbers3: 123, 456, 123, 789, a skipped draw, 123; each
// straight payout differs so a wrong draw's payout shows.
SharedState SixDraws() {
  SharedState s;
  // Index 0 is a placeholder, so draw k is element k; draw 5's empty number and payout make it a
  // skipped draw.
  s.Game(GameKind::Numbers3).Numbers =
      std::vector<std::string>{"", "123", "456", "123", "789", "", "123"};
  s.Game(GameKind::Numbers3).Payouts =
      std::vector<std::string>{"", "90000", "45600", "88800", "77700", "", "66600"};
  // Count is the last draw number, so the skipped draw 5 still counts towards the six.
  s.Game(GameKind::Numbers3).Count = 6;
  return s;
}

// On the real history a purchase is paid what the draw really paid: 9577
// bought as set on Numbers4 draw 7054 won the set's straight part, 1,152,800
// yen (the theoretical table said 487,500); another order the box part.
TEST(LedgerCheckTest, WinsArePaidTheDrawsRealPayouts) {
  // The shared real history supplies the payouts the expectations below are taken from.
  const SharedState& s = testing::RealHistories();
  Ledger ledger;
  const long long in_order =
      AddPurchase(ledger, Bought(GameKind::Numbers4, 7054, 7054, "9577", BetType::Set, 1));
  // 7957 is another order of 9577, so the set pays only its box part, once per unit: 2 × 88,600.
  const long long other =
      AddPurchase(ledger, Bought(GameKind::Numbers4, 7054, 7054, "7957", BetType::Set, 2));
  // Draw 1976 has no mini payout in the history, so this purchase falls back to the theoretical
  // 9,000.
  const long long mini =
      AddPurchase(ledger, Bought(GameKind::Numbers3, 1976, 1976, "455", BetType::Mini, 1));
  CheckEveryPurchase(ledger, s);
  // Finds a purchase by id and returns its first result; a missing id fails the test but returns
  // an empty result so the other checks still run.
  auto result = [&](long long id) {
    for (const Purchase& p : ledger.purchases) {
      if (p.id == id) return p.results.at(0);
    }
    ADD_FAILURE() << "no purchase " << id;
    return DrawResult{};
  };
  EXPECT_EQ(result(in_order).yen, 1152800);
  EXPECT_FALSE(result(in_order).theoretical);
  EXPECT_EQ(result(other).yen, 2 * 88600);
  // Draw 1976's mini payout is not known: theoretical, and counted so.
  EXPECT_EQ(result(mini).yen, 9000);
  EXPECT_TRUE(result(mini).theoretical);
  // Only the mini's 9,000 counts as theoretical; the two set wins were paid from the history.
  const LedgerTotals t = Totals(ledger);
  EXPECT_EQ(t.won, 1152800 + 2 * 88600 + 9000);
  EXPECT_EQ(t.won_theoretical, 9000);
  EXPECT_EQ(t.theoretical_draws, 1);
}

// The straight covers draws 2-4, the box 5-6, and the Numbers4 purchase 1-6; only Numbers3 draws
// are checked here.
TEST(LedgerCheckTest, ChecksOnlyTheDrawsAPurchaseCoversAndSkipsSkippedDraws) {
  SharedState s = SixDraws();
  Ledger ledger;
  const long long straight =
      AddPurchase(ledger, Bought(GameKind::Numbers3, 2, 4, "123", BetType::Straight, 2));
  const long long box =
      AddPurchase(ledger, Bought(GameKind::Numbers3, 5, 6, "321", BetType::Box, 1));
  const long long other =
      AddPurchase(ledger, Bought(GameKind::Numbers4, 1, 6, "0123", BetType::Box, 1));

  // Each call returns the hits of that one draw, so collecting them in draw order puts the
  // straight's hit before the box's.
  std::vector<LedgerHit> hits;
  for (int draw = 1; draw <= 6; ++draw) {
    LedgerCheck check = CheckDraw(ledger, s, GameKind::Numbers3, draw);
    hits.insert(hits.end(), check.hits.begin(), check.hits.end());
  }

  // Draw 3 for the straight (draws 1 and 6 are 123 too, but not bought);
  // draw 6 for the box, whose draw 5 was skipped.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].id, straight);
  // 177,600 is 2 units × draw 3's straight payout of 88,800; draws 1 and 6 are also 123 but lie
  // outside 2-4.
  EXPECT_EQ(hits[0].result, (DrawResult{3, HitKind::Straight, 177600, false}));
  EXPECT_EQ(hits[1].id, box);
  // 321 is another order of 123; the box pays the theoretical 15,000 because the history gives
  // straight payouts only, hence the true flag.
  EXPECT_EQ(hits[1].result, (DrawResult{6, HitKind::BoxOtherOrder, 15000, true}));
  const std::vector<DrawResult> expected = {{2, HitKind::None, 0, false},
                                            {3, HitKind::Straight, 177600, false},
                                            {4, HitKind::None, 0, false}};
  EXPECT_EQ(ledger.purchases[0].results, expected);
  // Draw 5 was skipped, so the box has a result for draw 6 alone.
  EXPECT_EQ(ledger.purchases[1].results.size(), 1u);
  EXPECT_TRUE(ledger.purchases[2].results.empty()) << "Numbers4 purchase checked on Numbers3";

  const LedgerTotals all = Totals(ledger);
  // Every draw a purchase covers is paid for, checked or still to come.
  EXPECT_EQ(all.draws, 4);
  // bought counts covered draws whatever the units: 3 + 2 + 6.
  EXPECT_EQ(all.bought, 3 + 2 + 6);
  // paid is units × 200 yen × covered draws, checked or not: 1,200 + 400 + 1,200 = 2,800.
  EXPECT_EQ(all.paid, 2 * 200 * 3 + 200 * 2 + 200 * 6);
  EXPECT_EQ(all.won, 177600 + 15000);
  EXPECT_EQ(all.won_theoretical, 15000);
  EXPECT_EQ(all.Balance(), 177600 + 15000 - 2800);
  EXPECT_TRUE(all.Theoretical());
  // The Numbers4 purchase is paid for all six draws, yet none of them was checked.
  EXPECT_EQ(Totals(ledger, GameKind::Numbers4).paid, 1200);
  EXPECT_EQ(Totals(ledger, GameKind::Numbers4).draws, 0);
  (void)other;
}

TEST(LedgerCheckTest, ACorrectionReplacesTheDrawsResultAndTheTotalsFollow) {
  SharedState s = SixDraws();
  Ledger ledger;
  AddPurchase(ledger, Bought(GameKind::Numbers3, 2, 4, "123", BetType::Straight, 2));
  // Draw 3's straight win is the only hit among the draws the history already holds.
  EXPECT_EQ(CheckStoredDraws(ledger, s, 1).hits.size(), 1u);
  ASSERT_EQ(PurchaseTotals(ledger.purchases[0]).won, 177600);

  // Rewriting a stored draw and checking it again must replace its result, not append a second
  // one.
  s.Game(GameKind::Numbers3).Numbers.Set(3, "124");
  const LedgerCheck check = CheckDraw(ledger, s, GameKind::Numbers3, 3);
  EXPECT_EQ(check.checked, 1);
  EXPECT_TRUE(check.hits.empty());
  ASSERT_EQ(ledger.purchases[0].results.size(), 3u) << "the draw was recorded twice";
  EXPECT_EQ(ledger.purchases[0].results[1], (DrawResult{3, HitKind::None, 0, false}));
  const LedgerTotals t = PurchaseTotals(ledger.purchases[0]);
  // paid is unchanged by the correction: 2 units × 200 × 3 draws.
  EXPECT_EQ(t.paid, 1200);
  EXPECT_EQ(t.won, 0);
  EXPECT_EQ(t.Balance(), -1200);

  // And back: a miss corrected into a hit with a new payout.
  s.Game(GameKind::Numbers3).Numbers.Set(4, "123");
  // Draw 4 now pays 50,000, so 2 units win 100,000, and draw 3 stays a miss.
  s.Game(GameKind::Numbers3).Payouts.Set(4, "50000");
  EXPECT_EQ(CheckDraw(ledger, s, GameKind::Numbers3, 4).hits.size(), 1u);
  EXPECT_EQ(PurchaseTotals(ledger.purchases[0]).won, 100000);
}

// Each bet type's outcome as a kind and its yen for 3 units.
TEST(LedgerCheckTest, EveryOutcomeGetsItsKindAndPayout) {
  // Only straight payouts are set, so every box, set and mini win below is paid the theoretical
  // amount and flagged so.
  SharedState s;
  s.Game(GameKind::Numbers3).Numbers = std::vector<std::string>{"", "123"};
  s.Game(GameKind::Numbers3).Payouts = std::vector<std::string>{"", "90300"};
  s.Game(GameKind::Numbers4).Numbers = std::vector<std::string>{"", "1234"};
  s.Game(GameKind::Numbers4).Payouts = std::vector<std::string>{"", "912300"};
  s.Game(GameKind::Numbers3).Count = s.Game(GameKind::Numbers4).Count = 1;
  const struct {
    GameKind game;
    const char* number;
    BetType bet;
    HitKind kind;
    long long yen;
    bool theoretical;
  } cases[] = {
      {GameKind::Numbers3, "123", BetType::Straight, HitKind::Straight, 3 * 90300, false},
      {GameKind::Numbers4, "1234", BetType::Straight, HitKind::Straight, 3 * 912300, false},
      {GameKind::Numbers3, "132", BetType::Straight, HitKind::None, 0, false},
      {GameKind::Numbers3, "123", BetType::Box, HitKind::BoxSameOrder, 3 * 15000, true},
      {GameKind::Numbers3, "312", BetType::Box, HitKind::BoxOtherOrder, 3 * 15000, true},
      {GameKind::Numbers3, "123", BetType::Set, HitKind::SetSameOrder, 3 * 52500, true},
      {GameKind::Numbers4, "4321", BetType::Set, HitKind::SetOtherOrder, 3 * 18700, true},
      {GameKind::Numbers3, "923", BetType::Mini, HitKind::Mini, 3 * 9000, true},
      {GameKind::Numbers3, "932", BetType::Mini, HitKind::None, 0, false},
  };
  // A fresh ledger per case keeps the case's single result at index 0.
  for (const auto& c : cases) {
    Ledger ledger;
    AddPurchase(ledger, Bought(c.game, 1, 1, c.number, c.bet, 3));
    CheckDraw(ledger, s, c.game, 1);
    ASSERT_EQ(ledger.purchases[0].results.size(), 1u) << c.number;
    EXPECT_EQ(ledger.purchases[0].results[0], (DrawResult{1, c.kind, c.yen, c.theoretical}))
        << c.number << " " << BetTypeName(c.bet);
  }
}

// Draws must lie in 1-9999 and units in 1-99; numbers must have the game's digit count, and
// numbers of one repeated digit are refused for box and set but accepted for straight.
TEST(LedgerCheckTest, PurchaseProblems) {
  const struct {
    Purchase p;
    const char* problem;  // part of the message, or "" for none
  } cases[] = {
      {Bought(GameKind::Numbers3, 1, 9999, "000", BetType::Mini, 99), ""},
      {Bought(GameKind::Numbers4, 1, 1, "0000", BetType::Mini, 1),
       "ナンバーズ4 に ミニ はありません"},
      {Bought(GameKind::Numbers3, 0, 1, "123", BetType::Box, 1), "1 から 9999"},
      {Bought(GameKind::Numbers3, 1, 10000, "123", BetType::Box, 1), "1 から 9999"},
      {Bought(GameKind::Numbers3, 5, 4, "123", BetType::Box, 1), "後です"},
      {Bought(GameKind::Numbers3, 1, 1, "1234", BetType::Box, 1), "3 桁"},
      {Bought(GameKind::Numbers4, 1, 1, "12a4", BetType::Box, 1), "4 桁"},
      {Bought(GameKind::Numbers4, 1, 1, "7777", BetType::Set, 1),
       "同じ数字だけの番号は セット では買えません: 7777"},
      {Bought(GameKind::Numbers3, 1, 1, "555", BetType::Box, 1),
       "同じ数字だけの番号は ボックス では買えません: 555"},
      {Bought(GameKind::Numbers3, 1, 1, "777", BetType::Straight, 1), ""},
      {Bought(GameKind::Numbers3, 1, 1, "123", BetType::Box, 0), "口数"},
      {Bought(GameKind::Numbers3, 1, 1, "123", BetType::Box, 100), "口数"},
  };
  for (const auto& c : cases) {
    const std::string problem = PurchaseProblem(c.p);
    // An empty expected text means the purchase must raise no problem.
    if (*c.problem == 0) {
      EXPECT_EQ(problem, "") << c.p.number;
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
  }
}

TEST(LedgerFileTest, WritesThePurchasesInCp932WithCrLfAndReadsBackTheSame) {
  Ledger ledger;
  AddPurchase(ledger, Bought(GameKind::Numbers3, 100, 102, "045", BetType::Box, 2));
  AddPurchase(ledger, Bought(GameKind::Numbers4, 7, 7, "1234", BetType::Straight, 1));
  // Removing id 1 must not free it: the next purchase gets id 3.
  RemovePurchase(ledger, 1);
  AddPurchase(ledger, Bought(GameKind::Numbers3, 9999, 9999, "999", BetType::Mini, 99));
  // After the removal, index 1 holds the third purchase.
  ASSERT_EQ(ledger.purchases[1].id, 3) << "an id was reused";
  // Outcomes are never written: they come from the history.
  ledger.purchases[0].results = {{7, HitKind::Straight, 912300, false}};

  std::string bytes;
  ASSERT_TRUE(EncodeLedger(ledger, &bytes).ok());
  // Each line holds "P", the id, the game (3 or 4), the first and last draw, the number, the bet
  // name and the units; no results are written.
  EXPECT_EQ(bytes, Sjis("\"P\",2,4,7,7,\"1234\",\"straight\",1\r\n"
                        "\"P\",3,3,9999,9999,\"999\",\"mini\",99\r\n"));

  Ledger back;
  ASSERT_TRUE(ReadLedgerBytes(bytes, kLedgerFile, &back).ok());
  // The results set above are not written, so they are cleared before comparing with what was read
  // back.
  ledger.purchases[0].results.clear();
  EXPECT_EQ(back, ledger);

  // The outcome lines an earlier version wrote after a purchase are passed
  // over, whatever they hold (a 15-digit yen among them).
  ASSERT_TRUE(ReadLedgerBytes(Sjis("\"P\",2,4,7,7,\"1234\",\"straight\",1\r\n"
                                   "\"R\",7,\"ストレート\",999999999999999,0\r\n"
                                   "\"P\",3,3,9999,9999,\"999\",\"mini\",99\r\n"
                                   "\"R\",9999,\"はずれ\",0,0\r\n"),
                              kLedgerFile, &back)
                  .ok());
  EXPECT_EQ(back, ledger);

  // Every kind's name reads back as itself, and an empty file is an empty ledger.
  for (HitKind kind :
       {HitKind::None, HitKind::Straight, HitKind::BoxSameOrder, HitKind::BoxOtherOrder,
        HitKind::SetSameOrder, HitKind::SetOtherOrder, HitKind::Mini}) {
    // Every hit kind's name must map back to the same kind.
    EXPECT_EQ(HitKindFromName(HitKindName(kind)), kind);
  }
  // Empty bytes read as an empty ledger rather than an error.
  ASSERT_TRUE(ReadLedgerBytes("", kLedgerFile, &back).ok());
  EXPECT_TRUE(back.purchases.empty());
}

// Whatever the ledger can hold, its own reader takes back: ids past nine
// digits, the last id there is.
TEST(LedgerFileTest, EveryIdItGivesReadsBack) {
  // Checks an id past nine digits and the id just below kMaxPurchaseId; each must encode and read
  // back.
  for (long long last : {999'999'999LL, kMaxPurchaseId - 1}) {
    SCOPED_TRACE(last);
    Ledger ledger;
    ledger.purchases.push_back(Bought(GameKind::Numbers3, 1, 1, "123", BetType::Box));
    ledger.purchases.back().id = last;
    // The new id is one past the largest id already held.
    EXPECT_EQ(AddPurchase(ledger, Bought(GameKind::Numbers3, 1, 1, "124", BetType::Box)), last + 1);
    std::string bytes;
    ASSERT_TRUE(EncodeLedger(ledger, &bytes).ok());
    Ledger back;
    const Status read = ReadLedgerBytes(bytes, kLedgerFile, &back);
    ASSERT_TRUE(read.ok()) << read.message();
    EXPECT_EQ(back, ledger);
  }
  Ledger full;
  full.purchases.push_back(Bought(GameKind::Numbers3, 1, 1, "123", BetType::Box));
  full.purchases.back().id = kMaxPurchaseId;
  // At kMaxPurchaseId no further id exists: AddPurchase returns 0 and leaves the ledger unchanged.
  EXPECT_EQ(AddPurchase(full, Bought(GameKind::Numbers3, 1, 1, "124", BetType::Box)), 0);
  EXPECT_EQ(full.purchases.size(), 1u);
}

// Outcomes are worked out from the history whenever the ledger is read: a
// draw stored by a program that never checked it (killed, or an older
// version) is checked, and no outcome stands for a draw the history lacks.
TEST(LedgerFileTest, OutcomesComeFromTheHistoryAtEveryRead) {
  testing::TempRoot root;
  SharedState s = SixDraws();
  s.Folder.DataDir = root.path() + "/";
  // The stored "R" line claims a win on draw 8, which the six-draw history lacks.
  testing::WriteBytes(s.Folder.DataDir + kLedgerFile,
                      Sjis("\"P\",1,3,1,9,\"123\",\"straight\",1\r\n"
                           "\"R\",8,\"ストレート\",15000,0\r\n"));
  Ledger ledger;
  // Loading reworks every outcome from the history, so the stored "R" line leaves no trace.
  ASSERT_TRUE(LoadLedger(s, &ledger).ok());
  // The purchase covers draws 1-9: draw 5 was skipped and 7-9 are not in the history, so five
  // results remain.
  const std::vector<DrawResult> expected = {{1, HitKind::Straight, 90000, false},
                                            {2, HitKind::None, 0, false},
                                            {3, HitKind::Straight, 88800, false},
                                            {4, HitKind::None, 0, false},
                                            {6, HitKind::Straight, 66600, false}};
  EXPECT_EQ(ledger.purchases.at(0).results, expected);
}

// Sums that would not fit in 64 bits are reported, never wrapped around.
TEST(LedgerCheckTest, TotalsThatWouldOverflowAreMarked) {
  Ledger ledger;
  for (int k = 0; k < 3; ++k) {
    AddPurchase(ledger, Bought(GameKind::Numbers3, 1, 1, "123", BetType::Straight, 99));
    // One 4e18 win fits in a signed 64-bit value, but three of them exceed its maximum of about
    // 9.22e18.
    ledger.purchases.back().results = {{1, HitKind::Straight, 4'000'000'000'000'000'000LL, false}};
  }
  EXPECT_FALSE(PurchaseTotals(ledger.purchases[0]).overflow);
  const LedgerTotals sum = Totals(ledger);
  EXPECT_TRUE(sum.overflow);
  // The overflowing sum is flagged but must not wrap to a negative number.
  EXPECT_GT(sum.won, 0);
}

TEST(LedgerFileTest, ABadLineIsReportedWithFileAndLine) {
  const std::string good =
      "\"P\",1,3,10,12,\"123\",\"box\",2\r\n\"P\",2,3,10,12,\"124\",\"box\",2\r\n";
  const struct {
    // Includes a short line and one with a trailing comma (both not 8 fields), a repeated id, an
    // id too large, game 5, an unknown bet name and an unclosed quote.
    std::string line;  // line 3, after the good ones
    const char* reason;
  } cases[] = {
      {"\"X\",1", "P か R"},
      {"\"P\",3,4,1,1,\"1234\",\"mini\",1", "ありません"},
      {"\"P\",3,3,1,1,\"123\",\"box\",0", "口数"},
      {"\"P\",3,3,1,1,\"123\",\"box\"", "8"},
      {"\"P\",2,3,1,1,\"123\",\"box\",1", "番号"},
      {"\"P\",1000000000000000000,3,1,1,\"123\",\"box\",1", "番号"},
      {"\"P\",3,5,1,1,\"123\",\"box\",1", "ゲーム"},
      {"\"P\",3,3,1,1,\"123\",\"boxes\",1", "賭け方"},
      {"\"P\",3,3,1,1,\"123\",\"box\",1,", "8"},
      {"\"P\",3,3,1,1,\"123", "引用符"},
  };
  for (const auto& c : cases) {
    Ledger ledger;
    Status read = ReadLedgerBytes(Sjis(good + c.line + "\r\n"), kLedgerFile, &ledger);
    ASSERT_FALSE(read.ok()) << c.line;
    EXPECT_NE(read.message().find("WKAVLEDG.DAT 3行目"), std::string::npos) << read.message();
    EXPECT_NE(read.message().find(c.reason), std::string::npos) << read.message();
  }
  Ledger ledger;
  Status orphan = ReadLedgerBytes(Sjis("\"R\",10,\"はずれ\",0,0\r\n"), kLedgerFile, &ledger);
  EXPECT_NE(orphan.message().find("WKAVLEDG.DAT 1行目"), std::string::npos) << orphan.message();
  // A byte that does not decode must be reported at its own line, after the two good ones.
  Status undecodable = ReadLedgerBytes(Sjis(good) + "\"P\",\x82\r\n", kLedgerFile, &ledger);
  EXPECT_NE(undecodable.message().find("WKAVLEDG.DAT 3行目"), std::string::npos)
      << undecodable.message();
}

// A ledger that could not be read at load is never written over later in
// the run, whatever the caller does.
TEST(LedgerFileTest, AFileThatFailedToLoadIsNotOverwritten) {
  testing::TempRoot root;
  SharedState s;
  s.Folder.DataDir = root.path() + "/";
  const std::string path = s.Folder.DataDir + kLedgerFile;
  Ledger ledger;
  // A missing file loads as an empty ledger, and loading must not create it.
  ASSERT_TRUE(LoadLedger(s, &ledger).ok()) << "a missing file is an empty ledger";
  EXPECT_FALSE(PathExists(path));

  // The second line, "Q", is neither a purchase nor a result line, so the load fails.
  const std::string bytes = "\"P\",1,3,1,1,\"123\",\"box\",1\r\n\"Q\"\r\n";
  testing::WriteBytes(path, bytes);
  Status loaded = LoadLedger(s, &ledger);
  EXPECT_NE(loaded.message().find("WKAVLEDG.DAT 2行目"), std::string::npos) << loaded.message();
  AddPurchase(ledger, Bought(GameKind::Numbers3, 1, 2, "123", BetType::Box, 1));
  // After a failed load, saving is refused even though the ledger in memory changed, so the user's
  // bytes survive.
  EXPECT_FALSE(SaveLedger(s, ledger).ok());
  EXPECT_EQ(testing::ReadBytes(path), bytes);

  // Mended by the user, it is read and written again.
  testing::WriteBytes(path, "\"P\",1,3,1,1,\"123\",\"box\",1\r\n");
  // Once the file reads cleanly, saving is allowed again and the new purchase gets id 2.
  ASSERT_TRUE(LoadLedger(s, &ledger).ok());
  AddPurchase(ledger, Bought(GameKind::Numbers3, 1, 2, "124", BetType::Box, 1));
  EXPECT_TRUE(SaveLedger(s, ledger).ok());
  EXPECT_EQ(testing::ReadBytes(path),
            "\"P\",1,3,1,1,\"123\",\"box\",1\r\n\"P\",2,3,1,2,\"124\",\"box\",1\r\n");
}

}  // namespace
}  // namespace kav34
