/*
 * Unit tests of the draw entry logic: the digit check, payout formatting per game, the entry
 * stamp, adding and correcting draws in a SharedState, and the store-and-announce path. Tests that
 * touch files give the state a temporary root and call ChooseDataFolder to set DataDir before
 * seeding history files there. The last test follows s.Followers and checks which draws are
 * announced, in what order, across StoreDraw and ImportAndStore, and what the Unsaved mark says
 * after each call.
 */
#include "entry/entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/paths.h"
#include "support/test_support.h"

namespace kav34 {
namespace {

using testing::ReadBytes;
using testing::TempRoot;

// The length must equal n exactly ("0451" fails for 3). Full-width digits and a leading space
// fail, and empty text fails even with n 0.
TEST(EntryLogicTest, IsDigitTextNeedsExactlyNAsciiDigits) {
  struct Case {
    const char* text;
    int n;
    bool ok;
  } cases[] = {{"045", 3, true},     {"0457", 4, true}, {"04", 3, false},   {"04a", 3, false},
               {"０４５", 3, false}, {"", 0, false},    {"0451", 3, false}, {" 45", 3, false}};
  for (const Case& c : cases) EXPECT_EQ(IsDigitText(c.text, c.n), c.ok) << c.text;
}

// As the cases show, Numbers3 formats payouts of 4 to 6 characters and Numbers4 payouts of 5 to 7.
// Any other length gives an empty string, and leading zeros are grouped, not dropped.
TEST(EntryLogicTest, FormatPayoutByGameAndLength) {
  struct Case {
    GameKind game;
    const char* payout;
    const char* shown;
  } cases[] = {
      {GameKind::Numbers3, "1200", "1,200"},
      {GameKind::Numbers3, "12300", "12,300"},
      {GameKind::Numbers3, "123400", "123,400"},
      {GameKind::Numbers3, "1234500", ""},
      {GameKind::Numbers4, "1200", ""},
      {GameKind::Numbers4, "12300", "12,300"},
      {GameKind::Numbers4, "1234500", "1,234,500"},
      {GameKind::Numbers3, "", ""},
      {GameKind::Numbers4, "0012300", "0,012,300"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatPayout(c.game, c.payout), c.shown) << c.payout;
}

TEST(EntryLogicTest, EntryStampFormat) {
  // Month, day and year, then the time, each part zero-padded to two digits and the year to four.
  EXPECT_EQ(EntryStamp(DateTime{2022, 7, 4, 8, 30, 24}), "07-04-2022 / 08:30:24");
}

TEST(EntryLogicTest, AddDrawLeavesSkippedDrawsEmpty) {
  SharedState s;
  // Count is 6012 while the columns hold indexes 0 to 6012, so draw 6020 makes them grow to index
  // 6020 and leaves 6013 to 6019 empty.
  s.Game(GameKind::Numbers3).Count = 6012;
  s.Game(GameKind::Numbers3).Numbers.assign(6013, "111");
  s.Game(GameKind::Numbers3).Payouts.assign(6013, "100");
  ASSERT_TRUE(AddDraw(s, GameKind::Numbers3, 6020, "045", "1234"));
  EXPECT_EQ(s.Game(GameKind::Numbers3).Count, 6020);
  EXPECT_EQ(s.Game(GameKind::Numbers3).Numbers[6020], "045");
  // The payout typed as "1234" is stored with two zeros appended, "123400", and DrawCount keeps a
  // leading space.
  EXPECT_EQ(s.Game(GameKind::Numbers3).Payouts[6020], "123400");
  EXPECT_EQ(s.Game(GameKind::Numbers3).Numbers[6013], "");
  EXPECT_EQ(s.Settings.Game(GameKind::Numbers3).DrawCount, " 6020");
  // Not beyond the count, not past draw 9999.
  EXPECT_FALSE(AddDraw(s, GameKind::Numbers3, 6020, "111", "1"));
  EXPECT_FALSE(AddDraw(s, GameKind::Numbers3, 10000, "111", "1"));
  EXPECT_EQ(s.Game(GameKind::Numbers3).Count, 6020);
}

TEST(EntryLogicTest, CorrectDrawRewritesTheWholeHistory) {
  TempRoot root;
  SharedState s;
  s.Folder.RootDir = root.path();
  ChooseDataFolder(s);
  testing::WriteBytes(s.Folder.DataDir + "WKAVD4.DAT", testing::HistoryBytes(3, 4));
  s.Game(GameKind::Numbers4).Count = 3;
  s.Game(GameKind::Numbers4).Numbers = {"", "0001", "0002", "0003"};
  s.Game(GameKind::Numbers4).Payouts = {"", "100000", "200000", "300000"};
  // Correcting draw 2 rewrites all three lines of the file, and the payout "12500" is stored as
  // "1250000".
  ASSERT_TRUE(CorrectDraw(s, GameKind::Numbers4, 2, "9999", "12500").ok());
  EXPECT_EQ(ReadBytes(s.Folder.DataDir + "WKAVD4.DAT"),
            "\"0001\",\"100000\"\r\n\"9999\",\"1250000\"\r\n\"0003\",\"300000\"\r\n");
  EXPECT_EQ(s.Settings.Game(GameKind::Numbers4).DrawCount, " 3");
  // Draw 4 lies past the count of 3, so it cannot be corrected.
  EXPECT_FALSE(CorrectDraw(s, GameKind::Numbers4, 4, "1234", "1").ok());
}

// Every way of storing draws goes through StoreDraw or ImportAndStore: each
// draw stored is announced once, to every follower of this state only; the
// unsaved mark says whether the history reached its file.
TEST(EntryLogicTest, StoringADrawAnnouncesItAndMarksWhatIsNotWritten) {
  TempRoot root;
  SharedState s;
  s.Folder.RootDir = root.path();
  ChooseDataFolder(s);
  testing::MakeDataFolder(s.Folder.DataDir, 3, 3);
  s.Game(GameKind::Numbers3).Count = 3;
  s.Game(GameKind::Numbers3).Numbers = {"", "111", "222", "333"};
  s.Game(GameKind::Numbers3).Payouts = {"", "10000", "20000", "30000"};
  std::vector<std::string> told;
  // Each batch becomes one string, with a draw at or above first_added marked "added" and the rest
  // "corrected", so told records the order and kind of every announcement.
  const int key = s.Followers.Follow([&told](const StoredDraws& batch) {
    std::string text = GameName(batch.game);
    for (int d : batch.draws) {
      text += " " + std::to_string(d) +
              (batch.Added() && d >= batch.first_added ? " added" : " corrected");
    }
    told.push_back(text);
  });
  // The copy is taken after Follow; storing into it at the end leaves told at four entries.
  SharedState copy = s;  // a snapshot follows nothing
  const DateTime now{2026, 12, 13, 20, 15, 0};

  EXPECT_TRUE(StoreDraw(s, GameKind::Numbers3, 4, "444", "400", now, false).ok());
  EXPECT_TRUE(s.Game(GameKind::Numbers3).Unsaved) << "a new draw waits for 入力終";
  EXPECT_EQ(s.Settings.Game(GameKind::Numbers3).EntryStamp, "12-13-2026 / 20:15:00");
  // The file still holds only the seeded draws, since the new draw was not written.
  EXPECT_EQ(ReadBytes(s.Folder.DataDir + "WKAVD3.DAT"), testing::HistoryBytes(3, 3));
  // A correction writes the whole history, the new draw with it.
  EXPECT_TRUE(StoreDraw(s, GameKind::Numbers3, 2, "999", "900", now, false).ok());
  EXPECT_FALSE(s.Game(GameKind::Numbers3).Unsaved);
  EXPECT_NE(ReadBytes(s.Folder.DataDir + "WKAVD3.DAT").find("\"444\",\"40000\""),
            std::string::npos);
  // With the last argument true, the new draw is written at once and Unsaved stays false.
  EXPECT_TRUE(StoreDraw(s, GameKind::Numbers3, 5, "555", "500", now, true).ok());
  EXPECT_FALSE(s.Game(GameKind::Numbers3).Unsaved);

  // Import payouts are compared in their stored form, so draws 5 and 2 match what is held and only
  // draw 6 is new.
  const std::string lines = "5,555,50000\n6,666,60000\n2,999,90000\n";
  ImportOutcome imported = ImportAndStore(s, GameKind::Numbers3, lines, false, now);
  ASSERT_TRUE(imported.read.ok() && imported.saved.ok()) << imported.read.message();
  EXPECT_EQ(imported.changed, (std::vector<int>{6}));
  // Draws 5 and 2 are given as they are stored: nothing corrected.
  EXPECT_EQ(imported.added, 1);
  EXPECT_EQ(imported.corrected, 0);
  EXPECT_EQ(imported.unchanged, 2);
  // Draw 9 lies past the count of 6, and with no gap allowed the whole import is refused.
  imported = ImportAndStore(s, GameKind::Numbers3, "9,999,90000\n", false, now);
  EXPECT_FALSE(imported.read.ok());

  // The import announced only draw 6, the one draw it changed.
  EXPECT_EQ(told, (std::vector<std::string>{"Numbers3 4 added", "Numbers3 2 corrected",
                                            "Numbers3 5 added", "Numbers3 6 added"}));
  s.Followers.Unfollow(key);
  EXPECT_TRUE(StoreDraw(s, GameKind::Numbers3, 7, "777", "700", now, false).ok());
  EXPECT_TRUE(StoreDraw(copy, GameKind::Numbers3, 4, "444", "400", now, false).ok());
  // Neither the store after Unfollow nor the store into the copy reached the follower.
  EXPECT_EQ(told.size(), 4u);
}

}  // namespace
}  // namespace kav34
