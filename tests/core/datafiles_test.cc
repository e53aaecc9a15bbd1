/*
 * Tests reading and writing the data folder's files: draw histories, payout details, settings and
 * window layout, plus the rules for restoring from backups and refreshing install copies. The
 * fixture points a SharedState at a temporary root and lets ChooseDataFolder fill in DataDir. Each
 * test then writes bytes there, loads them into the state, saves back and compares exact bytes. A
 * rule recurs throughout: a file that failed to load keeps what came before the fault in memory,
 * and a later save of it fails and leaves the file's bytes untouched.
 */
#include "core/datafiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/paths.h"
#include "core/text.h"
#include "support/test_support.h"

namespace kav34 {
namespace {

using testing::HistoryBytes;
using testing::LayoutBytes;
using testing::ReadBytes;
using testing::SettingsBytes;
using testing::TempRoot;
using testing::WriteBytes;

class DataFilesTest : public ::testing::Test {
 protected:
  // RootDir must be set before ChooseDataFolder runs, since the DataDir used by every test comes
  // out of that call.
  DataFilesTest() {
    s.Folder.RootDir = root.path();
    ChooseDataFolder(s);
  }
  // Plain concatenation, so DataDir must already end with a separator.
  std::string Data(const char* name) const { return s.Folder.DataDir + name; }

  TempRoot root;
  SharedState s;
};

// An ASCII history is read in one pass: it must read exactly as the general
// reader does, in what it keeps and in every error (file and line).
TEST(HistoryBytesTest, OnePassReadsAsTheGeneralReader) {
  // The two large cases check the one-pass reader at 9999 records and one record past that.
  const std::string lines9999 = HistoryBytes(9999, 3);
  const std::string cases[] = {
      "",
      "\r\n\r\n",
      "\"123\",\"100\"",                             // no line end at all
      "\"123\",\"100\"\r\n\"456\",\"200\"\n\n\r",    // mixed and trailing line ends
      "\"123\",\"100\"\r\"456\",\"200\"\r\n",        // a lone CR ends a line
      " \"123\" , 100 \r\n",                         // blanks around fields, a bare number
      "\"123\",\"100\"\r\n\r\n\"456\",\"200\"\r\n",  // an empty line inside
      "\"123\",\"100\",\"x\"\r\n",                   // three fields
      "\"12,3\",\"100\"\r\n",                        // a comma inside quotes
      "\"123\r\n",                                   // an open quote
      "\"123\"x,\"100\"\r\n",                        // text after the closing quote
      "\"\",\"\"\r\n",                               // a skipped draw
      lines9999,
      lines9999 + "\"123\",\"100\"\r\n",  // draw 10000
  };
  for (const std::string& bytes : cases) {
    DrawColumn numbers, payouts, general_numbers, general_payouts;
    // Starting at -1 shows whether a reader ever wrote its record count.
    int records = -1, general_records = -1;
    // Both readers get the same file name, so their error messages can be compared as whole
    // strings.
    const Status fast = ReadHistoryBytes(bytes, "WKAVD3.DAT", &numbers, &payouts, &records);
    const Status general = ReadHistoryWithReader(bytes, "WKAVD3.DAT", &general_numbers,
                                                 &general_payouts, &general_records);
    // Only the first 40 bytes label a failure, which keeps the 9999-line cases readable.
    const std::string what = bytes.substr(0, 40);
    EXPECT_EQ(fast.message(), general.message()) << what;
    EXPECT_EQ(records, general_records) << what;
    EXPECT_EQ(numbers, general_numbers) << what;
    EXPECT_EQ(payouts, general_payouts) << what;
  }
}

TEST_F(DataFilesTest, HistoryRecordsLoadIntoTheirDrawNumbers) {
  WriteBytes(Data("WKAVD3.DAT"),
             "\"111\",\"1\"\r\n\"\",\"\"\r\n\"3\",\"x\"\r\n\"4\",\"4\"\r\n\"045\",\"123400\"\r\n");
  int records = 0;
  ASSERT_TRUE(LoadDrawHistory(s, GameKind::Numbers3, &records).ok());
  EXPECT_EQ(records, 5);
  EXPECT_EQ(s.Game(GameKind::Numbers3).Numbers[5], "045");
  EXPECT_EQ(s.Game(GameKind::Numbers3).Payouts[5], "123400");
  EXPECT_EQ(s.Game(GameKind::Numbers3).Numbers[2], "");  // a skipped draw still counts
  EXPECT_GE(s.Game(GameKind::Numbers3).Numbers.size(), 206u);
}

// The columns start with 10 entries; loading must grow them rather than stop, so entry 9999 exists
// afterwards.
TEST_F(DataFilesTest, HistoryLongerThanAnyCapacityLoadsWhole) {
  WriteBytes(Data("WKAVD4.DAT"), HistoryBytes(9999, 4));
  s.Game(GameKind::Numbers4).Numbers.assign(10, "");  // far less room than the file needs
  s.Game(GameKind::Numbers4).Payouts.assign(10, "");
  int records = 0;
  ASSERT_TRUE(LoadDrawHistory(s, GameKind::Numbers4, &records).ok());
  EXPECT_EQ(records, 9999);
  EXPECT_EQ(s.Game(GameKind::Numbers4).Numbers[9999].size(), 4u);
}

// Saving writes entries 1 through Count whatever the column's size. With Count 0 the 300 filled
// entries give an empty file; with Count 3 entry 1 is still "999", entry 2 is an empty pair and
// entry 3 is the new draw.
TEST_F(DataFilesTest, SaveWritesExactlyCountRecords) {
  std::filesystem::create_directories(s.Folder.DataDir);
  s.Game(GameKind::Numbers3).Count = 0;
  s.Game(GameKind::Numbers3).Numbers.assign(300, "999");
  s.Game(GameKind::Numbers3).Payouts.assign(300, "100");
  ASSERT_TRUE(SaveDrawHistory(s, GameKind::Numbers3).ok());
  EXPECT_EQ(ReadBytes(Data("WKAVD3.DAT")), "");

  s.Game(GameKind::Numbers3).Count = 3;
  s.Game(GameKind::Numbers3).Numbers.Set(2, "");
  s.Game(GameKind::Numbers3).Payouts.Set(2, "");
  s.Game(GameKind::Numbers3).Numbers.Set(3, "045");
  s.Game(GameKind::Numbers3).Payouts.Set(3, "123400");
  ASSERT_TRUE(SaveDrawHistory(s, GameKind::Numbers3).ok());
  EXPECT_EQ(ReadBytes(Data("WKAVD3.DAT")),
            "\"999\",\"100\"\r\n\"\",\"\"\r\n\"045\",\"123400\"\r\n");
}

// Each case puts one bad line third, between two good records before it and two after. Loading
// stops there with the file name and line in the message, keeps the two records before it and
// drops the ones after.
TEST_F(DataFilesTest, BrokenHistoryKeepsWhatCameBeforeAndIsNeverOverwritten) {
  struct Case {
    std::string bad_line;
    std::string message;
  } cases[] = {
      {"\"123\"", "WKAVD3.DAT 3行目: 項目が1個あります (2個のはずです)"},
      {"\"123\",\"4", "WKAVD3.DAT 3行目: 引用符が閉じていません"},
      {"\"\x85\x40\",\"1\"", "WKAVD3.DAT 3行目: Shift-JIS として読めない文字があります"},
  };
  for (const Case& c : cases) {
    // A fresh state per case, with DataDir copied across, so one case's failed load cannot carry
    // over into the next.
    SharedState t;
    t.Folder.DataDir = s.Folder.DataDir;
    const std::string bytes = HistoryBytes(2, 3) + c.bad_line + "\r\n" + HistoryBytes(2, 3);
    WriteBytes(Data("WKAVD3.DAT"), bytes);
    int records = 0;
    Status st = LoadDrawHistory(t, GameKind::Numbers3, &records);
    EXPECT_EQ(st.message(), c.message);
    EXPECT_EQ(records, 2);
    // Count now covers the two good draws, so the save fails because the file could not be read,
    // not because nothing is left to write.
    t.Game(GameKind::Numbers3).Count = records;
    EXPECT_FALSE(SaveDrawHistory(t, GameKind::Numbers3).ok());
    EXPECT_EQ(ReadBytes(Data("WKAVD3.DAT")), bytes);
  }
}

// Details are indexed from 1. An unfilled entry saves as six empty fields, kUnknown as an empty
// field, the date as YYYY-MM-DD and the Numbers3 number padded to three digits (45 becomes "045").
// Loading the file back gives an equal vector.
TEST_F(DataFilesTest, PayoutFileRoundTripsAndBelongsToTheHistorysNumbers) {
  GameData& g = s.Game(GameKind::Numbers3);
  g.Details.resize(4);
  g.Details[1] = {19941007, 191, 39900, 79800, 19900, 11900};
  g.Details[3] = {19941021, 45, DrawDetails::kUnknown, DrawDetails::kUnknown, DrawDetails::kUnknown,
                  9000};
  std::filesystem::create_directories(s.Folder.DataDir);
  ASSERT_TRUE(SaveDrawDetails(s, GameKind::Numbers3).ok());
  const std::string bytes = ReadBytes(Data("WKAVP3.DAT"));
  EXPECT_EQ(bytes,
            "\"1994-10-07\",\"191\",\"39900\",\"79800\",\"19900\",\"11900\"\r\n"
            "\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
            "\"1994-10-21\",\"045\",\"\",\"\",\"\",\"9000\"\r\n");
  SharedState t;
  t.Folder.DataDir = s.Folder.DataDir;
  ASSERT_TRUE(LoadDrawDetails(t, GameKind::Numbers3).ok());
  EXPECT_EQ(t.Game(GameKind::Numbers3).Details, g.Details);

  // The payouts count only for the number the history holds for the draw;
  // the date is the draw's whatever its number.
  g.Count = 3;
  // Makes room for draw 3 before Set, which throws for an entry past the end.
  EnsureDrawCapacity(s, GameKind::Numbers3, 4);
  g.Numbers.Set(1, "191");
  g.Numbers.Set(3, "046");
  // DetailsOf gives the payouts only while the history holds the same number for that draw. Draw 3
  // holds "046" against the file's 045, so mini is unknown, but the date still comes through.
  EXPECT_EQ(DetailsOf(g, 1).box, 39900);
  EXPECT_EQ(DetailsOf(g, 3).mini, DrawDetails::kUnknown);
  EXPECT_EQ(DetailsOf(g, 3).date, 19941021);
  g.Numbers.Set(3, "045");
  EXPECT_EQ(DetailsOf(g, 3).mini, 9000);
  // A draw past the end of Details gives a default DrawDetails.
  EXPECT_EQ(DetailsOf(g, 4), DrawDetails{});
  g.Count = 2;  // a line past the history is not a stored draw's yet
  EXPECT_EQ(DetailsOf(g, 3).mini, DrawDetails::kUnknown);
}

TEST_F(DataFilesTest, BrokenPayoutFileIsReportedAndNeverOverwritten) {
  // A Numbers4 payout line has five fields, one fewer than Numbers3's six, so a four-field line
  // fails on its count.
  const std::string good = "\"1994-10-07\",\"1149\",\"78500\",\"510500\",\"39200\"\r\n";
  struct Case {
    std::string bad_line;
    std::string message;
  } cases[] = {
      {"\"1994-02-30\",\"1149\",\"\",\"\",\"\"",
       "WKAVP4.DAT 2行目: 日付 \"1994-02-30\" が YYYY-MM-DD ではありません"},
      {"\"\",\"114\",\"\",\"\",\"\"",
       "WKAVP4.DAT 2行目: 当せん番号 \"114\" が 4 桁の数字ではありません"},
      {"\"\",\"\",\"-5\",\"\",\"\"",
       "WKAVP4.DAT 2行目: 配当 \"-5\" が 0 から 100,000,000 円までの金額ではありません"},
      {"\"\",\"\",\"100000100\",\"\",\"\"",
       "WKAVP4.DAT 2行目: 配当 \"100000100\" が 0 から 100,000,000 円までの金額ではありません"},
      {"\"\",\"\",\"\",\"\"", "WKAVP4.DAT 2行目: 項目が4個あります (5個のはずです)"},
  };
  for (const Case& c : cases) {
    SharedState t;
    t.Folder.DataDir = s.Folder.DataDir;
    const std::string bytes = good + c.bad_line + "\r\n";
    WriteBytes(Data("WKAVP4.DAT"), bytes);
    EXPECT_EQ(LoadDrawDetails(t, GameKind::Numbers4).message(), c.message);
    EXPECT_TRUE(t.Game(GameKind::Numbers4).Details.empty());
    EXPECT_FALSE(SaveDrawDetails(t, GameKind::Numbers4).ok());
    EXPECT_EQ(ReadBytes(Data("WKAVP4.DAT")), bytes);
  }
  // A folder from before the payout files: nothing known, nothing wrong.
  std::filesystem::remove(Data("WKAVP4.DAT"));
  SharedState t;
  t.Folder.DataDir = s.Folder.DataDir;
  EXPECT_TRUE(LoadDrawDetails(t, GameKind::Numbers4).ok());
}

// Settings are one field per line, eleven lines here, and must save back byte for byte as they
// were read.
TEST_F(DataFilesTest, SettingsRoundTripAndShortFileIsProtected) {
  const std::string bytes = SettingsBytes({"", "", "", "版 1.0", "10", "12", " 6012", " 6012",
                                           "123000", "111000", "12-01-2026 / 10:00:00"});
  WriteBytes(Data("WKAVPW.DAT"), bytes);
  ASSERT_TRUE(LoadSettings(s).ok());
  EXPECT_EQ(s.Settings.Version, "版 1.0");
  EXPECT_EQ(s.Settings.Game(GameKind::Numbers3).DrawCount, " 6012");
  EXPECT_EQ(s.Settings.Game(GameKind::Numbers4).DigitCountState, "");
  ASSERT_TRUE(SaveSettings(s).ok());
  EXPECT_EQ(ReadBytes(Data("WKAVPW.DAT")), bytes);

  SharedState t;
  t.Folder.DataDir = s.Folder.DataDir;
  const std::string short_file = bytes.substr(0, bytes.find("\"12-01"));  // 10 lines
  WriteBytes(Data("WKAVPW.DAT"), short_file);
  EXPECT_EQ(LoadSettings(t).message(), "WKAVPW.DAT 11行目: ファイルが途中で終わっています");
  // Values from the ten lines read stay in memory, but the file is marked as unreadable, so
  // SaveSettings refuses and the short file survives.
  EXPECT_EQ(t.Settings.Game(GameKind::Numbers4).RangeOptions, "111000");
  Status save = SaveSettings(t);
  EXPECT_EQ(save.message(), "WKAVPW.DAT は起動時に読めなかったため書き込みません");
  EXPECT_EQ(ReadBytes(Data("WKAVPW.DAT")), short_file);
}

// Each line is top then left for one slot, starting at slot 1, and signed values are kept. The
// file has 100 lines: one written by hand and 99 from the helper.
TEST_F(DataFilesTest, LayoutLinesAreTopThenLeftWithSigns) {
  WriteBytes(Data("WKAVAD3.DAT"), "-60,300\r\n" + LayoutBytes(99, 0, 5780));
  ASSERT_TRUE(LoadLayout(s, GameKind::Numbers3).ok());
  EXPECT_EQ(s.Game(GameKind::Numbers3).LayoutTop[1], -60);
  EXPECT_EQ(s.Game(GameKind::Numbers3).LayoutLeft[1], 300);
  EXPECT_EQ(s.Game(GameKind::Numbers3).LayoutLeft[2], 5781);
  // Slot 100's new top is saved next to the left it was loaded with, 5879, so the line read for it
  // must match exactly. A top of 40000 must come back unclipped.
  s.Game(GameKind::Numbers3).LayoutTop[100] = 40000;  // beyond 16 bits: a large screen
  ASSERT_TRUE(SaveLayout(s, GameKind::Numbers3).ok());
  std::string saved = ReadBytes(Data("WKAVAD3.DAT"));
  EXPECT_EQ(saved.substr(0, 9), "-60,300\r\n");
  EXPECT_NE(saved.find("\r\n40000,5879\r\n"), std::string::npos);
}

TEST_F(DataFilesTest, BrokenLayoutIsReportedByLineAndProtected) {
  struct Case {
    std::string bytes;
    std::string message;
  } cases[] = {
      {LayoutBytes(60, 0, 0), "WKAVAD4.DAT 61行目: ファイルが途中で終わっています"},
      {LayoutBytes(5, 0, 0) + "10,abc\r\n" + LayoutBytes(94, 0, 0),
       "WKAVAD4.DAT 6行目: 数値ではありません (abc)"},
  };
  for (const Case& c : cases) {
    SharedState t;
    t.Folder.DataDir = s.Folder.DataDir;
    WriteBytes(Data("WKAVAD4.DAT"), c.bytes);
    EXPECT_EQ(LoadLayout(t, GameKind::Numbers4).message(), c.message);
    EXPECT_EQ(t.Game(GameKind::Numbers4).LayoutTop[5], 5);  // what came before stays
    EXPECT_FALSE(SaveLayout(t, GameKind::Numbers4).ok());
    EXPECT_EQ(ReadBytes(Data("WKAVAD4.DAT")), c.bytes);
  }
}

// LayoutSetOffset maps a screen width and height to the first slot of a saved layout set. These
// cases fix the mapping for a range of sizes, including extreme heights of 1000.
TEST(LayoutSetOffsetTest, ScreenSizeChoosesTheSavedSet) {
  struct Case {
    int w, h, offset;
  } cases[] = {
      {28800, 16200, 60}, {19200, 15360, 20}, {24000, 13500, 20}, {20490, 11520, 30},
      {15360, 11520, 40}, {12000, 9000, 50},  {19200, 9000, 30},  {57600, 32400, 60},
      {25200, 1000, 60},  {21600, 1000, 20},
  };
  for (const Case& c : cases) EXPECT_EQ(LayoutSetOffset(c.w, c.h), c.offset) << c.w << "x" << c.h;
}

// Stashing at 30 copies slots 1–7 of one game to slots 30–36; restoring copies them back. Slot 7's
// left, 107, lands in slot 36. Slot 8 is neither stashed nor cleared, so it keeps 8.
TEST(LayoutSlotsTest, StashAndRestoreCopySlotsOneToSeven) {
  SharedState s;
  for (int i = 1; i <= 8; ++i) {
    s.Game(GameKind::Numbers4).LayoutTop[i] = i;
    s.Game(GameKind::Numbers4).LayoutLeft[i] = 100 + i;
  }
  StashWorkingSlots(s, GameKind::Numbers4, 30);
  EXPECT_EQ(s.Game(GameKind::Numbers4).LayoutTop[30], 1);
  EXPECT_EQ(s.Game(GameKind::Numbers4).LayoutLeft[36], 107);
  EXPECT_EQ(s.Game(GameKind::Numbers4).LayoutTop[37], 0);  // slot 8 is not part of a set
  EXPECT_EQ(s.Game(GameKind::Numbers3).LayoutTop[30], 0);  // the other game is untouched
  for (int i = 1; i <= 7; ++i) s.Game(GameKind::Numbers4).LayoutTop[i] = 0;
  RestoreWorkingSlots(s, GameKind::Numbers4, 30);
  EXPECT_EQ(s.Game(GameKind::Numbers4).LayoutTop[7], 7);
  EXPECT_EQ(s.Game(GameKind::Numbers4).LayoutTop[8], 8);
}

// A game is restored only when its backup holds more draws than its working file. Nothing is
// restored when the two working counts differ, and a count of -1 marks a backup that could not be
// read, which is never restored.
TEST(BackupRuleTest, DecidesOnTheDrawsInTheFiles) {
  struct Case {
    HistoryCounts working, backup;
    bool differ, restore3, restore4;
  } cases[] = {
      // Equal counts keep the working files: they may hold corrections
      // made since the backup was taken.
      {{6012, 6012}, {6012, 6012}, false, false, false},
      {{6012, 6012}, {6013, 6013}, false, true, true},
      {{6012, 6012}, {6011, 6013}, false, false, true},
      {{1000, 1000}, {999, 999}, false, false, false},
      {{999, 999}, {1000, 1000}, false, true, true},
      // A new draw in the working file is never replaced by an older backup.
      {{6013, 6013}, {6012, 6012}, false, false, false},
      {{6012, 6011}, {6013, 6013}, true, false, false},
      {{6012, 6012}, {-1, 6013}, false, false, true},  // Numbers3 backup unreadable
  };
  for (const Case& c : cases) {
    BackupPlan plan = DecideBackup(c.working, c.backup);
    SCOPED_TRACE(std::to_string(c.working.numbers3) + "/" + std::to_string(c.working.numbers4) +
                 " vs " + std::to_string(c.backup.numbers3) + "/" +
                 std::to_string(c.backup.numbers4));
    EXPECT_EQ(plan.counts_differ, c.differ);
    EXPECT_EQ(plan.restore3, c.restore3);
    EXPECT_EQ(plan.restore4, c.restore4);
  }
}

// The working folder has 5 draws per game. Only the Numbers3 backup history exists, with 6 draws,
// next to a settings backup.
TEST_F(DataFilesTest, BackupReplacesOnlyTheGameItHoldsMoreDrawsOf) {
  testing::MakeDataFolder(s.Folder.DataDir, 5, 5);
  WriteBytes(Data("WKAVPW.kav"), SettingsBytes({"", "", "", "", "", "", " 6", " 6"}));
  WriteBytes(Data("WKAVD3.kav"), HistoryBytes(6, 3));
  const std::string working_settings = ReadBytes(Data("WKAVPW.DAT"));
  int records = 0;
  ASSERT_TRUE(LoadDrawHistory(s, GameKind::Numbers3, &records).ok());
  s.Game(GameKind::Numbers3).Count = records;
  ASSERT_TRUE(LoadDrawHistory(s, GameKind::Numbers4, &records).ok());
  s.Game(GameKind::Numbers4).Count = records;

  BackupPlan plan;
  Status st = DataFolderBackupRule(s, &plan);
  // The missing Numbers4 backup is reported, yet Numbers3 is still restored, both on disk and in
  // memory.
  EXPECT_EQ(st.message(), "WKAVD4.kav がありません");
  EXPECT_TRUE(plan.restore3);
  EXPECT_FALSE(plan.restore4);
  EXPECT_EQ(ReadBytes(Data("WKAVD3.DAT")), HistoryBytes(6, 3));
  EXPECT_EQ(s.Game(GameKind::Numbers3).Count, 6);
  EXPECT_EQ(s.Game(GameKind::Numbers3).Payouts[6],
            "100600");  // the backup's draw 6 is in memory too
  EXPECT_EQ(ReadBytes(Data("WKAVD4.DAT")), HistoryBytes(5, 4));
  // The settings backup is copied only when both games are restored.
  EXPECT_EQ(ReadBytes(Data("WKAVPW.DAT")), working_settings);  // only one game came back

  // The games now disagree in length: nothing is copied.
  WriteBytes(Data("WKAVD4.kav"), HistoryBytes(7, 4));
  WriteBytes(Data("WKAVD3.kav"), HistoryBytes(7, 3));
  ASSERT_TRUE(DataFolderBackupRule(s, &plan).ok());
  EXPECT_TRUE(plan.counts_differ);
  EXPECT_EQ(ReadBytes(Data("WKAVD4.DAT")), HistoryBytes(5, 4));

  // The decision uses the counts in memory, not the files. Once both counts are 5, the 7-draw
  // backups replace both histories and the settings as well.
  s.Game(GameKind::Numbers3).Count = s.Game(GameKind::Numbers4).Count = 5;
  ASSERT_TRUE(DataFolderBackupRule(s, &plan).ok());
  EXPECT_EQ(ReadBytes(Data("WKAVD3.DAT")), HistoryBytes(7, 3));
  EXPECT_EQ(ReadBytes(Data("WKAVD4.DAT")), HistoryBytes(7, 4));
  EXPECT_EQ(ReadBytes(Data("WKAVPW.DAT")), ReadBytes(Data("WKAVPW.kav")));
}

// Copies are refreshed only when the install folder already holds the Numbers3 history copy. Until
// then even the existing Numbers4 copy stays old.
TEST_F(DataFilesTest, InstallCopiesAreRefreshedOnlyWhenTheFirstExists) {
  testing::MakeDataFolder(s.Folder.DataDir, 5, 7);
  const std::string copies = root.CopiesDir();
  WriteBytes(copies + "WKAVD4.kav", "old4");
  ASSERT_TRUE(RefreshInstallCopies(s).ok());
  EXPECT_EQ(ReadBytes(copies + "WKAVD4.kav"), "old4");
  EXPECT_FALSE(std::filesystem::exists(copies + "WKAVD3.kav"));

  // With that copy in place, every copy is rewritten from the working folder, settings included.
  WriteBytes(copies + "WKAVD3.kav", "old3");
  ASSERT_TRUE(RefreshInstallCopies(s).ok());
  EXPECT_EQ(ReadBytes(copies + "WKAVD3.kav"), HistoryBytes(5, 3));
  EXPECT_EQ(ReadBytes(copies + "WKAVD4.kav"), HistoryBytes(7, 4));
  EXPECT_EQ(ReadBytes(copies + "WKAVPW.kav"), ReadBytes(Data("WKAVPW.DAT")));

  // A working file this run could not read never replaces its install copy.
  WriteBytes(copies + "WKAVD3.kav", "good copy");
  // A working file marked unreadable is not copied over its install copy, and the call reports
  // failure.
  s.Folder.UnreadableFiles.insert(Data("WKAVD3.DAT"));
  EXPECT_FALSE(RefreshInstallCopies(s).ok());
  EXPECT_EQ(ReadBytes(copies + "WKAVD3.kav"), "good copy");
}

// Only the settings and Numbers4 layout copies exist. Those two are restored, and the status names
// a copy that is missing.
TEST_F(DataFilesTest, RestoreFromInstallCopiesReportsMissingCopies) {
  const std::string copies = root.CopiesDir();
  WriteBytes(copies + "WKAVPW.kav", "settings");
  WriteBytes(copies + "WKAVAD4.kav", "layout4");
  std::filesystem::create_directories(s.Folder.DataDir);
  Status st = RestoreFromInstallCopies(s);
  EXPECT_EQ(st.message(), "WKAVAD3.kav がありません");
  EXPECT_EQ(ReadBytes(Data("WKAVPW.DAT")), "settings");
  EXPECT_EQ(ReadBytes(Data("WKAVAD4.DAT")), "layout4");
}

}  // namespace
}  // namespace kav34
