/*
 * Drives start-up against a temporary folder tree and checks what it loads, installs, repairs and
 * reports. Each fixture test builds files with the support helpers (MakeDataFolder, HistoryBytes,
 * SettingsBytes, LayoutBytes), calls Start(), and then inspects the state s, the fake launcher and
 * the bytes on disk. Two parameterised suites cover the rule for taking histories from backups and
 * a table of damaged data folders. The damaged-folder suite also saves everything, to show that a
 * faulty file keeps its bytes. Data(name) names a file in the data folder, and CopiesDir() is the
 * folder holding the .kav install copies.
 */
#include "core/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/datafiles.h"
#include "core/text.h"
#include "support/test_support.h"

namespace kav34 {
namespace {

using testing::FakeLauncher;
using testing::HistoryBytes;
using testing::LayoutBytes;
using testing::MakeDataFolder;
using testing::ReadBytes;
using testing::SettingsBytes;
using testing::Sjis;
using testing::TempRoot;
using testing::WriteBytes;

using StartUpTest = testing::StartUpFixture;

// With no data folder present, start-up installs one from its bundled results, so the counts and
// draws below are those of the installed history.
TEST_F(StartUpTest, FirstStartInstallsTheRealResultsAndDefaults) {
  Start();
  // The streamed message is evaluated only when the check fails, and then StartupErrors holds at
  // least one entry for [0] to read.
  EXPECT_TRUE(s.StartupErrors.empty()) << s.StartupErrors[0];
  EXPECT_EQ(s.Folder.DataDir, root.DataDir());
  EXPECT_EQ(s.Game(GameKind::Numbers3).Count, 7054);
  EXPECT_EQ(s.Game(GameKind::Numbers4).Count, 7054);
  // TenBase is the count rounded down to a multiple of ten, so 7054 gives 7050.
  EXPECT_EQ(s.Game(GameKind::Numbers3).TenBase, 7050);
  EXPECT_EQ(s.Game(GameKind::Numbers3).Numbers[1], "191");
  EXPECT_EQ(s.Game(GameKind::Numbers3).Payouts[1], "119800");
  EXPECT_EQ(s.Game(GameKind::Numbers4).Numbers[7054], "9577");
  EXPECT_EQ(s.Game(GameKind::Numbers4).Payouts[7054], "2128400");
  EXPECT_TRUE(s.HistoriesLoaded);
  const char* expected[] = {"",       "",       "",      "KAV34 Ver 1.0",
                            "10",     "10",     " 7054", " 7054",
                            "111000", "111000", "",      "",
                            "1",      "1",      "",      "",
                            " 1",     " 1",     "OK",    "OK"};
  for (int k = 1; k <= 20; ++k) EXPECT_EQ(s.Settings.Line(k), expected[k - 1]) << "line " << k;
  EXPECT_EQ(s.Settings.Version, "KAV34 Ver 1.0");
  EXPECT_EQ(s.Game(GameKind::Numbers3).AppearanceRange, "1");
  EXPECT_EQ(s.Game(GameKind::Numbers4).DigitCountRange, "1");
  EXPECT_EQ(s.Game(GameKind::Numbers3).SearchCount, 10);
  EXPECT_EQ(s.Game(GameKind::Numbers3).LayoutTop[18], 3890);
  EXPECT_EQ(s.Game(GameKind::Numbers3).LayoutLeft[18], 10220);
  EXPECT_EQ(s.Game(GameKind::Numbers4).LayoutTop[19], 5580);
  EXPECT_EQ(s.Game(GameKind::Numbers4).LayoutLeft[19], 11820);
  EXPECT_EQ(s.Game(GameKind::Numbers3).LayoutLeft[1], 5780);
  for (int offset : {20, 30, 40, 50, 60})
    EXPECT_EQ(s.Game(GameKind::Numbers4).LayoutLeft[offset], 5780) << offset;

  // The first 32 bytes are exactly the first two quoted records, each ended by CR LF.
  EXPECT_EQ(ReadBytes(Data("WKAVD3.DAT")).substr(0, 32),
            "\"191\",\"119800\"\r\n\"988\",\"333500\"\r\n");
  // The four FIL files are created but left empty.
  for (const char* name : {"WKAV3FILm.DAT", "WKAV3FILt.DAT", "WKAV4FILm.DAT", "WKAV4FILt.DAT"}) {
    EXPECT_TRUE(std::filesystem::exists(Data(name))) << name;
    EXPECT_EQ(std::filesystem::file_size(Data(name)), 0u) << name;
  }
  EXPECT_NE(ReadBytes(Data("WKAVHLP.TXT")).find(Sjis("当選番号")), std::string::npos);
  // Install copies go to CopiesDir with a .kav suffix, and the D4 copy matches the installed
  // history byte for byte.
  for (const char* name :
       {"WKAVPW.kav", "WKAVAD3.kav", "WKAVAD4.kav", "WKAVD3.kav", "WKAVD4.kav"}) {
    EXPECT_TRUE(std::filesystem::exists(root.CopiesDir() + name)) << name;
  }
  EXPECT_EQ(ReadBytes(root.CopiesDir() + "WKAVD4.kav"), ReadBytes(Data("WKAVD4.DAT")));

  // Every other payout and the date, as the draws paid them.
  EXPECT_EQ(ReadBytes(Data("WKAVP4.DAT")).substr(0, 58),
            "\"1994-10-07\",\"1149\",\"78500\",\"510500\",\"39200\"\r\n\"1994-10-14\"");
  // Dates are read as YYYYMMDD integers, so the last Numbers4 draw is on 2026-08-21.
  const DrawDetails last = DetailsOf(s.Game(GameKind::Numbers4), 7054);
  EXPECT_EQ(last.date, 20260821);
  EXPECT_EQ(last.set_straight, 1152800);
  EXPECT_EQ(last.set_box, 88600);
  // 555 is not sold as box or set, and its mini payout is not known.
  const DrawDetails triple = DetailsOf(s.Game(GameKind::Numbers3), 1976);
  EXPECT_EQ(triple.date, 20061214);
  EXPECT_EQ(triple.box, DrawDetails::kUnknown);
  EXPECT_EQ(triple.mini, DrawDetails::kUnknown);
  EXPECT_EQ(DetailsOf(s.Game(GameKind::Numbers3), 1).mini, 11900);
}

// The second Start sees the folder left by the first, so it reads the 12-draw history as it stands
// and reinstalls neither the changed nor the removed file.
TEST_F(StartUpTest, NeverInstallsOverAnExistingDataFolder) {
  Start();
  WriteBytes(Data("WKAVD3.DAT"), HistoryBytes(12, 3));
  std::filesystem::remove(Data("WKAVD4.DAT"));
  Start();
  EXPECT_EQ(s.Game(GameKind::Numbers3).Count, 12);
  EXPECT_EQ(ReadBytes(Data("WKAVD3.DAT")), HistoryBytes(12, 3));
  EXPECT_FALSE(std::filesystem::exists(Data("WKAVD4.DAT")));
  ASSERT_EQ(s.StartupErrors.size(), 1u);
  EXPECT_EQ(s.StartupErrors[0], "WKAVD4.DAT がありません");
  // A missing history file keeps HistoriesLoaded false, even though the other history was
  // readable.
  EXPECT_FALSE(s.HistoriesLoaded);
}

// The kavb.gif marker inside the x86 KAV34 folder decides which Program Files tree is used, and
// the program-files and temp folders follow that choice.
TEST_F(StartUpTest, MarkerFileSelectsTheX86Folders) {
  const std::string x86 = root.path() + "/Program Files (x86)/";
  MakeDataFolder(x86 + "KAV34/", 3, 3);
  WriteBytes(x86 + "KAV34/kavb.gif", "");
  Start();
  EXPECT_EQ(s.Folder.DataDir, x86 + "KAV34/");
  EXPECT_EQ(s.Folder.ProgramFilesDir, x86);
  EXPECT_EQ(s.Folder.KavTempDir, x86 + "TEMP/KAV/");
  EXPECT_EQ(s.Game(GameKind::Numbers3).Count, 3);
  EXPECT_FALSE(std::filesystem::exists(root.DataDir()));  // nothing installed elsewhere

  // Once the marker is removed, the plain Program Files folder is chosen again, even though the
  // x86 data folder still exists.
  std::filesystem::remove(x86 + "KAV34/kavb.gif");
  MakeDataFolder(root.DataDir(), 4, 4);
  Start();
  EXPECT_EQ(s.Folder.DataDir, root.path() + "/Program Files/KAV34/");
  EXPECT_EQ(s.Folder.KavTempDir, root.path() + "/Program Files/TEMP/KAV/");
}

// The launcher is a fake that records the paths it was asked to start; with nothing installed it
// records none.
TEST_F(StartUpTest, CompanionProgramStartsOnlyWhenInstalled) {
  MakeDataFolder(root.DataDir(), 3, 3);
  Start();
  EXPECT_TRUE(launcher.started.empty());

  WriteBytes(Data("tarvo37.exe"), "");
  Start();
  EXPECT_EQ(launcher.started, std::vector<std::string>{Data("tarvo37.exe")});

  // When MIRELSTA.EXE also exists, it is the only program started, and tarvo37.exe is passed over.
  const std::string mirelsta = root.path() + "/Program Files/TARVO/MIRELSTA.EXE";
  WriteBytes(mirelsta, "");
  launcher.started.clear();
  Start();
  EXPECT_EQ(launcher.started, std::vector<std::string>{mirelsta});
}

TEST(PosixLauncherTest, StartsOnlyExecutableFilesWithoutAShell) {
  TempRoot root;
  PosixLauncher launcher;
  const std::string marker = root.path() + "/started";
  // The file name contains a semicolon; a shell would split the name there and run touch, so the
  // absence of the injected file shows that no shell took part.
  const std::string program = root.path() + "/prog; touch " + root.path() + "/injected";
  WriteBytes(program, "#!/bin/sh\ntouch '" + marker + "'\n");
  // A file without execute permission is refused, and the marker is never created.
  EXPECT_FALSE(launcher.Start(program));  // not executable yet
  chmod(program.c_str(), 0755);
  EXPECT_TRUE(launcher.Start(program));
  // Polls every 10 ms for up to about two seconds while the started script creates the marker.
  for (int i = 0; i < 200 && !std::filesystem::exists(marker); ++i) usleep(10000);
  EXPECT_TRUE(std::filesystem::exists(marker));
  EXPECT_FALSE(std::filesystem::exists(root.path() + "/injected"));
  // A directory is refused even though it carries execute permission.
  EXPECT_FALSE(launcher.Start(root.path()));  // a folder
}

TEST_F(StartUpTest, CountsComeFromTheHistoryFiles) {
  MakeDataFolder(root.DataDir(), 6012, 6019);
  std::string settings = SettingsBytes(
      {"", "", "", "v", "10", "10", " 6000", " 6000", "111000", "111000", "", "", " 1920"});
  WriteBytes(Data("WKAVPW.DAT"), settings);
  Start();
  EXPECT_TRUE(s.StartupErrors.empty());
  EXPECT_EQ(s.Game(GameKind::Numbers3).Count, 6012);
  EXPECT_EQ(s.Settings.Game(GameKind::Numbers3).DrawCount, " 6012");
  EXPECT_EQ(s.Game(GameKind::Numbers3).TenBase, 6010);
  EXPECT_EQ(s.Game(GameKind::Numbers4).TenBase, 6010);
  // The Numbers table is sized beyond the count, so index 6200 exists and is empty.
  EXPECT_GE(s.Game(GameKind::Numbers3).Numbers.size(), 6201u);
  EXPECT_EQ(s.Game(GameKind::Numbers3).Numbers[6200], "");
  EXPECT_EQ(s.Settings.Game(GameKind::Numbers3).SearchStartText, " 1920");
  EXPECT_EQ(ReadBytes(Data("WKAVPW.DAT")), settings);  // start-up writes nothing back
}

// Zero draws give a count of 0, a TenBase of 0 and a count text of " 0".
TEST_F(StartUpTest, EmptyHistoryLoadsAsNoDraws) {
  MakeDataFolder(root.DataDir(), 0, 0);
  Start();
  EXPECT_TRUE(s.StartupErrors.empty());
  EXPECT_EQ(s.Game(GameKind::Numbers3).Count, 0);
  EXPECT_EQ(s.Game(GameKind::Numbers3).TenBase, 0);
  EXPECT_EQ(s.Settings.Game(GameKind::Numbers3).DrawCount, " 0");
}

// working and backup are the draw counts of the data folder and of the .kav backups in it; copied
// says whether start-up should load the backups.
struct BackupCase {
  int working, backup;
  bool copied;
};

void PrintTo(const BackupCase& c, std::ostream* os) { *os << c.working << " vs " << c.backup; }

class BackupAtStartUpTest : public StartUpTest, public ::testing::WithParamInterface<BackupCase> {};

TEST_P(BackupAtStartUpTest, HistoriesComeFromTheBackupsWhenTheyHoldAsManyDraws) {
  const BackupCase& c = GetParam();
  MakeDataFolder(root.DataDir(), c.working, c.working);
  WriteBytes(Data("WKAVPW.kav"), SettingsBytes({"", "", "", "backup", "", "", CountForm(c.backup),
                                                CountForm(c.backup)}));
  WriteBytes(Data("WKAVD3.kav"), HistoryBytes(c.backup, 3));
  WriteBytes(Data("WKAVD4.kav"), HistoryBytes(c.backup, 4));
  Start();
  EXPECT_TRUE(s.StartupErrors.empty());
  EXPECT_EQ(s.Game(GameKind::Numbers3).Count, c.copied ? c.backup : c.working);
  EXPECT_EQ(s.Game(GameKind::Numbers4).Count, c.copied ? c.backup : c.working);
  // The version stays the one read from the working settings and does not become "backup", so only
  // the histories come from the backups.
  EXPECT_EQ(s.Settings.Version, "Ver");  // the settings in memory are not re-read
  EXPECT_EQ(ReadBytes(Data("WKAVD3.kav")), HistoryBytes(c.backup, 3));  // backups stay
}

INSTANTIATE_TEST_SUITE_P(Counts, BackupAtStartUpTest,
                         ::testing::Values(BackupCase{6012, 6013, true},
                                           BackupCase{6012, 6012, true},
                                           BackupCase{1000, 999, false},
                                           BackupCase{999, 1000, true}));

TEST_F(StartUpTest, BackupWithEmptyCountLineIsIgnored) {
  MakeDataFolder(root.DataDir(), 20, 20);
  WriteBytes(Data("WKAVPW.kav"), SettingsBytes({"", "", "", "", "", "", "", " 30"}));
  WriteBytes(Data("WKAVD3.kav"), HistoryBytes(30, 3));
  WriteBytes(Data("WKAVD4.kav"), HistoryBytes(30, 4));
  Start();
  EXPECT_EQ(s.Game(GameKind::Numbers3).Count, 20);
  EXPECT_EQ(s.StartupMessage, "");
}

// With the Numbers3 and Numbers4 counts unequal, no backup is taken even though it holds 6013
// draws; both histories still load and the reminder is shown.
TEST_F(StartUpTest, UnequalCountsShowTheReminderButStillLoadBothHistories) {
  MakeDataFolder(root.DataDir(), 6012, 6011);
  WriteBytes(Data("WKAVPW.kav"), SettingsBytes({"", "", "", "", "", "", " 6013", " 6013"}));
  WriteBytes(Data("WKAVD3.kav"), HistoryBytes(6013, 3));
  WriteBytes(Data("WKAVD4.kav"), HistoryBytes(6013, 4));
  Start();
  EXPECT_EQ(s.StartupMessage, "KAV34の当選番号入力をして下さい");
  EXPECT_TRUE(s.HistoriesLoaded);
  EXPECT_EQ(s.Game(GameKind::Numbers3).Count, 6012);
  EXPECT_EQ(s.Game(GameKind::Numbers4).Count, 6011);
  EXPECT_EQ(ReadBytes(Data("WKAVD3.DAT")), HistoryBytes(6012, 3));  // no copy
}

// A missing WKAVAD3.DAT brings back the settings and both layouts from the install copies, which
// is why the version reads "from copy".
TEST_F(StartUpTest, MissingLayoutIsRepairedFromTheInstallCopies) {
  MakeDataFolder(root.DataDir(), 5, 5);
  std::filesystem::remove(Data("WKAVAD3.DAT"));
  WriteBytes(root.CopiesDir() + "WKAVPW.kav", SettingsBytes({"", "", "", "from copy"}));
  WriteBytes(root.CopiesDir() + "WKAVAD3.kav", LayoutBytes(100, 70, 80));
  WriteBytes(root.CopiesDir() + "WKAVAD4.kav", LayoutBytes(100, 90, 100));
  Start();
  EXPECT_TRUE(s.StartupErrors.empty());
  EXPECT_EQ(s.Settings.Version, "from copy");
  // The layout values read back as the base given to LayoutBytes plus the row number: 70 + 1 = 71
  // at row 1, and 100 + 100 = 200 at row 100.
  EXPECT_EQ(s.Game(GameKind::Numbers3).LayoutTop[1], 71);
  EXPECT_EQ(s.Game(GameKind::Numbers4).LayoutLeft[100], 200);
  EXPECT_EQ(ReadBytes(Data("WKAVAD4.DAT")), LayoutBytes(100, 90, 100));
}

// Only a missing WKAVAD3.DAT starts the repair; a missing WKAVAD4.DAT alone is reported, and the
// copy is not used.
TEST_F(StartUpTest, MissingAd4AloneIsNotRepaired) {
  MakeDataFolder(root.DataDir(), 5, 5);
  std::filesystem::remove(Data("WKAVAD4.DAT"));
  WriteBytes(root.CopiesDir() + "WKAVAD4.kav", LayoutBytes(100, 90, 100));
  Start();
  ASSERT_EQ(s.StartupErrors.size(), 1u);
  EXPECT_EQ(s.StartupErrors[0], "WKAVAD4.DAT がありません");
  EXPECT_FALSE(std::filesystem::exists(Data("WKAVAD4.DAT")));
}

// Each fault in the data folder gets a clear message naming file and line;
// start-up keeps what it could read and the faulty file is never rewritten.
struct BadFolderCase {
  // Used as the test's name suffix through the name generator at the end of the instantiation, so
  // it has to be a valid identifier.
  const char* name;
  void (*damage)(const TempRoot&);
  std::vector<std::string> errors;
  // Settings and layout faults leave the histories loaded, while any fault in a history file stops
  // them loading.
  bool histories_loaded;
  const char* protected_file;  // must not change through a save of everything
};

void PrintTo(const BadFolderCase& c, std::ostream* os) { *os << c.name; }

class BadDataFolderTest : public StartUpTest,
                          public ::testing::WithParamInterface<BadFolderCase> {};

// An empty protected_file skips the save step, for cases where the damaged file is simply missing.
TEST_P(BadDataFolderTest, ReportsTheFaultAndLosesNothing) {
  const BadFolderCase& c = GetParam();
  MakeDataFolder(root.DataDir(), 30, 30);
  c.damage(root);
  const std::string before =
      c.protected_file[0] != '\0' ? ReadBytes(Data(c.protected_file)) : std::string();
  Start();
  EXPECT_EQ(s.StartupErrors, c.errors);
  EXPECT_EQ(s.HistoriesLoaded, c.histories_loaded);
  if (c.protected_file[0] != '\0') {
    // Some of these saves fail (the protected one); only its bytes matter.
    (void)SaveSettings(s);
    (void)SaveLayout(s, GameKind::Numbers3);
    (void)SaveLayout(s, GameKind::Numbers4);
    (void)SaveDrawHistory(s, GameKind::Numbers3);
    (void)SaveDrawHistory(s, GameKind::Numbers4);
    // The protected file must match its damaged bytes after every save has been attempted.
    EXPECT_EQ(ReadBytes(Data(c.protected_file)), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadDataFolderTest,
    ::testing::Values(
        BadFolderCase{
            "MissingSettings",
            [](const TempRoot& r) { std::filesystem::remove(r.DataDir() + "WKAVPW.DAT"); },
            {"WKAVPW.DAT がありません"},
            true,
            ""},
        BadFolderCase{"ShortSettings",
                      [](const TempRoot& r) {
                        WriteBytes(r.DataDir() + "WKAVPW.DAT", SettingsBytes({}).substr(0, 16));
                      },
                      {"WKAVPW.DAT 5行目: ファイルが途中で終わっています"},
                      true,
                      "WKAVPW.DAT"},
        BadFolderCase{"ShortLayout",
                      [](const TempRoot& r) {
                        WriteBytes(r.DataDir() + "WKAVAD3.DAT", LayoutBytes(99, 0, 0));
                      },
                      {"WKAVAD3.DAT 100行目: ファイルが途中で終わっています"},
                      true,
                      "WKAVAD3.DAT"},
        BadFolderCase{"NonNumericLayout",
                      [](const TempRoot& r) {
                        // The second line starts with a quoted letter where a number is expected.
                        WriteBytes(r.DataDir() + "WKAVAD4.DAT",
                                   LayoutBytes(1, 0, 0) + "\"a\",1\r\n" + LayoutBytes(98, 0, 0));
                      },
                      {"WKAVAD4.DAT 2行目: 数値ではありません (a)"},
                      true,
                      "WKAVAD4.DAT"},
        BadFolderCase{
            "MissingHistory",
            [](const TempRoot& r) { std::filesystem::remove(r.DataDir() + "WKAVD3.DAT"); },
            {"WKAVD3.DAT がありません"},
            false,
            ""},
        BadFolderCase{"HistoryLineWithOneField",
                      [](const TempRoot& r) {
                        WriteBytes(r.DataDir() + "WKAVD4.DAT",
                                   HistoryBytes(3, 4) + "\"1234\"\r\n" + HistoryBytes(3, 4));
                      },
                      {"WKAVD4.DAT 4行目: 項目が1個あります (2個のはずです)"},
                      false,
                      "WKAVD4.DAT"},
        BadFolderCase{
            "HistoryWithUnclosedQuote",
            [](const TempRoot& r) { WriteBytes(r.DataDir() + "WKAVD3.DAT", "\"123\",\"100\r\n"); },
            {"WKAVD3.DAT 1行目: 引用符が閉じていません"},
            false,
            "WKAVD3.DAT"},
        BadFolderCase{"SettingsNotShiftJis",
                      [](const TempRoot& r) {
                        WriteBytes(
                            r.DataDir() + "WKAVPW.DAT",
                            SettingsBytes({"", "", "", "v"}).substr(0, 17) + "\"\xFF\xFF\"\r\n");
                      },
                      {"WKAVPW.DAT 5行目: Shift-JIS として読めない文字があります"},
                      true,
                      "WKAVPW.DAT"},
        BadFolderCase{
            "InstallCopiesMissingForTheRepair",
            [](const TempRoot& r) { std::filesystem::remove(r.DataDir() + "WKAVAD3.DAT"); },
            {"WKAVPW.kav がありません", "WKAVAD3.DAT がありません"},
            true,
            "WKAVPW.DAT"}),
    [](const ::testing::TestParamInfo<BadFolderCase>& info) { return info.param.name; });

// A data folder made on Windows comes back byte for byte when saved.
TEST_F(StartUpTest, WindowsDataFolderSavesBackByteForByte) {
  // Every line uses forms that the installed defaults never produce: full-width text, dates with
  // times, negative numbers and NO, so that any reformatting on save would show up.
  const std::string settings = SettingsBytes({"",
                                              "",
                                              "",
                                              "ＫＡＶ３４ 版 2.1",
                                              "15",
                                              "20",
                                              " 3",
                                              " 3",
                                              "351426",
                                              "246135",
                                              "12-01-2026 / 19:30:05",
                                              "11-30-2026 / 19:31:00",
                                              "5914",
                                              "100",
                                              "",
                                              "",
                                              " 5914",
                                              " 100",
                                              "NO",
                                              "OK"});
  // Histories hold an empty record and a payout that is not a number, and both must survive the
  // load and the save.
  const std::string n3 = "\"191\",\"119800\"\r\n\"\",\"\"\r\n\"045\",\"123400\"\r\n";
  const std::string n4 = "\"0457\",\"1234500\"\r\n\"9999\",\"12a3400\"\r\n\"0000\",\"\"\r\n";
  std::string layout;
  for (int k = 1; k <= 100; ++k) {
    // Every third row has a negative top, for example -180 at k = 3, while the other rows get 15k,
    // such as 15 at k = 1; the left value is 5780 + k.
    layout +=
        std::to_string(k % 3 == 0 ? -60 * k : 15 * k) + "," + std::to_string(5780 + k) + "\r\n";
  }
  WriteBytes(Data("WKAVPW.DAT"), settings);
  WriteBytes(Data("WKAVD3.DAT"), n3);
  WriteBytes(Data("WKAVD4.DAT"), n4);
  WriteBytes(Data("WKAVAD3.DAT"), layout);
  WriteBytes(Data("WKAVAD4.DAT"), layout);
  Start();
  ASSERT_TRUE(s.StartupErrors.empty()) << s.StartupErrors[0];
  EXPECT_EQ(s.Game(GameKind::Numbers3).AppearanceRange, "3");
  EXPECT_EQ(s.Game(GameKind::Numbers3).PairRange, "5");
  EXPECT_EQ(s.Game(GameKind::Numbers4).DigitCountRange, "6");
  ASSERT_TRUE(SaveSettings(s).ok());
  ASSERT_TRUE(SaveDrawHistory(s, GameKind::Numbers3).ok());
  ASSERT_TRUE(SaveDrawHistory(s, GameKind::Numbers4).ok());
  ASSERT_TRUE(SaveLayout(s, GameKind::Numbers3).ok());
  ASSERT_TRUE(SaveLayout(s, GameKind::Numbers4).ok());
  EXPECT_EQ(ReadBytes(Data("WKAVPW.DAT")), settings);
  EXPECT_EQ(ReadBytes(Data("WKAVD3.DAT")), n3);
  EXPECT_EQ(ReadBytes(Data("WKAVD4.DAT")), n4);
  EXPECT_EQ(ReadBytes(Data("WKAVAD3.DAT")), layout);
  EXPECT_EQ(ReadBytes(Data("WKAVAD4.DAT")), layout);
}

}  // namespace
}  // namespace kav34
