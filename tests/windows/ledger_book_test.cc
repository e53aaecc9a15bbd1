// The desktop program's ledger: read once per data folder, its purchases
// changed only together with its file, never written over when it could
// not be read; the outcomes follow the history in memory.
#include "windows/ledger_book.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/fileops.h"
#include "support/file_systems.h"
#include "support/ledger_files.h"
#include "support/test_support.h"

namespace kav34 {
namespace {

using testing::ReadBytes;
using testing::Sjis;
using testing::WriteBytes;

// A disk that takes no change at all.
class RefusingFiles : public testing::FaultyFiles {
  int Decide(testing::FileStep, const std::string&) override { return ENOSPC; }
};

using testing::Bought;

// Ten draws of each game: Numbers3 draw 1 is 919 with 100,100 yen.
class LedgerBookTest : public testing::StartUpFixture {
 protected:
  LedgerBookTest() {
    testing::MakeDataFolder(root.DataDir(), 10, 10);
    Start();
  }
  std::string LedgerPath() const { return root.DataDir() + kLedgerFile; }
  // The ledger as the file holds it.
  Ledger OnDisk() const { return testing::LedgerIn(root.DataDir()); }

  LedgerBook book{s};
};

TEST_F(LedgerBookTest, AddChecksTheStoredDrawsAndKeepsTheFileInStep) {
  EXPECT_FALSE(FileExists(LedgerPath()));
  long long first = 0, second = 0;
  ASSERT_EQ(book.Add(Bought(GameKind::Numbers3, 1, 12, "919", BetType::Straight), &first), "");
  ASSERT_EQ(book.Add(Bought(GameKind::Numbers4, 9, 9, "1234", BetType::Box), &second), "");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  // Draws 1-10 are in the history, 11 and 12 are not yet.
  const Purchase& p = book.Get().purchases.at(0);
  ASSERT_EQ(p.results.size(), 10u);
  EXPECT_EQ(p.results[0], (DrawResult{1, HitKind::Straight, 100100, false}));
  EXPECT_EQ(p.results[9].draw, 10);
  EXPECT_EQ(OnDisk(), book.Get());

  EXPECT_EQ(book.Remove(1), "");
  ASSERT_EQ(book.Get().purchases.size(), 1u);
  EXPECT_EQ(book.Get().purchases[0].id, 2);
  EXPECT_EQ(OnDisk(), book.Get());
  EXPECT_EQ(book.Remove(1), "購入 1 はありません");
}

TEST_F(LedgerBookTest, APurchaseThatCannotBeBoughtSaysWhyAndWritesNothing) {
  struct Case {
    Purchase p;
    const char* why;
  } const cases[] = {
      {Bought(GameKind::Numbers3, 1, 5, "12", BetType::Straight), "番号は 3 桁の数字です: 12"},
      {Bought(GameKind::Numbers4, 1, 5, "1234", BetType::Mini), "ナンバーズ4 に ミニ はありません"},
      {Bought(GameKind::Numbers3, 1, 5, "333", BetType::Box),
       "同じ数字だけの番号は ボックス では買えません: 333"},
      {Bought(GameKind::Numbers3, 6, 5, "123", BetType::Box), "最初の回が最後の回より後です: 6-5"},
  };
  for (const Case& c : cases) {
    long long id = -1;
    EXPECT_EQ(book.Add(c.p, &id), c.why);
    EXPECT_EQ(id, -1) << c.why;
  }
  EXPECT_TRUE(book.Get().purchases.empty());
  EXPECT_FALSE(FileExists(LedgerPath()));
}

// A save that fails leaves the ledger in memory as the file holds it, so
// a window never shows a purchase the next run will not find. A draw
// entered or corrected is checked in memory and never written.
TEST_F(LedgerBookTest, AFailedSaveLeavesTheLedgerAsTheFileHoldsIt) {
  ASSERT_EQ(book.Add(Bought(GameKind::Numbers3, 1, 12, "919", BetType::Straight)), "");
  struct Case {
    const char* what;
    std::function<std::string(LedgerBook&)> change;  // the failure message
  } const cases[] = {
      {"Add",
       [](LedgerBook& b) { return b.Add(Bought(GameKind::Numbers3, 2, 3, "123", BetType::Box)); }},
      {"Remove", [](LedgerBook& b) { return b.Remove(1); }},
  };
  const Ledger before = OnDisk();
  const std::string bytes = ReadBytes(LedgerPath());
  RefusingFiles refusing;
  s.Folder.Files = &refusing;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(c.change(book).find(kLedgerFile), std::string::npos);
    EXPECT_EQ(book.Get(), before);
    EXPECT_EQ(ReadBytes(LedgerPath()), bytes);
  }

  // Draw 1 corrected in memory to another number: the hit turns into a
  // miss, with nothing to write.
  s.Game(GameKind::Numbers3).Numbers.Set(1, "111");
  const LedgerCheck check = book.CheckEntered({GameKind::Numbers3, {1}, 0});
  EXPECT_EQ(check.checked, 1);
  EXPECT_TRUE(check.hits.empty());
  EXPECT_EQ(book.Get().purchases.at(0).results.at(0), (DrawResult{1, HitKind::None, 0, false}));
  EXPECT_EQ(ReadBytes(LedgerPath()), bytes);
}

TEST_F(LedgerBookTest, AnUnreadableLedgerIsNeverWrittenOverAndAnotherFolderIsReadAfresh) {
  const std::string bad =
      Sjis("\"P\",1,3,1,12,\"919\",\"straight\",1\r\n\"P\",1,3,1,12,\"123\",\"straight\",1\r\n");
  WriteBytes(LedgerPath(), bad);
  EXPECT_EQ(book.Error(), "WKAVLEDG.DAT 2行目: 番号が前の購入より大きくありません: 1");
  EXPECT_TRUE(book.Get().purchases.empty());
  // Even when the run forgets which files it could not read.
  s.Folder.UnreadableFiles.clear();
  EXPECT_EQ(book.Add(Bought(GameKind::Numbers3, 1, 2, "123", BetType::Straight)), book.Error());
  EXPECT_EQ(book.Remove(1), book.Error());
  EXPECT_EQ(book.CheckEntered({GameKind::Numbers3, {1}, 0}).checked, 0);
  EXPECT_EQ(ReadBytes(LedgerPath()), bad);

  // The data folder moves to one whose ledger reads fine.
  testing::TempRoot other;
  WriteBytes(other.DataDir() + kLedgerFile, Sjis("\"P\",4,3,1,2,\"123\",\"box\",3\r\n"));
  s.Folder.DataDir = other.DataDir();
  EXPECT_EQ(book.Error(), "");
  ASSERT_EQ(book.Get().purchases.size(), 1u);
  EXPECT_EQ(book.Get().purchases[0].id, 4);
}

}  // namespace
}  // namespace kav34
