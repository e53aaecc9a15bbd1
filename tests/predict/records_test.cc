/*
 * Tests the prediction record files, one per game and mode. ReadRecordList loads a file into a
 * RecordList, creating the file when it is missing. AppendRecord checks the prediction, looks for
 * a duplicate and a full list, then writes the record to the file and adds it to the list,
 * reporting what happened through RecordOutcome. A record is the prediction's digits followed by
 * the draw date, stored on disk as one quoted CRLF line. Each test reads a list before appending
 * to it, and SharedState carries LastEveryDrawRecord from one append to the next.
 */
#include "predict/records.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/fileops.h"
#include "support/file_systems.h"
#include "support/test_support.h"

namespace kav34 {
namespace {

using testing::ReadBytes;
using testing::TempRoot;
using testing::WriteBytes;

constexpr GameKind N3 = GameKind::Numbers3;
constexpr GameKind N4 = GameKind::Numbers4;
constexpr PredictMode kEvery = PredictMode::EveryDraw;
constexpr PredictMode kTen = PredictMode::TenDraw;

// Every append gets this time stamp, and only its date part, written month-day-year as
// "03-07-2024", ends up in the record.
const DateTime kDate{2024, 3, 7, 18, 30, 0};

// Ties each game and mode to its file name and to the number of records its list holds: 99 for
// Numbers3 ten-draw, 100 for the other three.
struct FileKind {
  GameKind game;
  PredictMode mode;
  const char* file;
  int capacity;
};
// The tests build paths as DataDir plus these names and check them against files that
// ReadRecordList creates, so the names must agree with RecordFile.
const FileKind kFiles[] = {
    {N3, kEvery, "WKAV3FILm.DAT", 100},
    {N3, kTen, "WKAV3FILt.DAT", 99},
    {N4, kEvery, "WKAV4FILm.DAT", 100},
    {N4, kTen, "WKAV4FILt.DAT", 100},
};

// A prediction text of the game, different for every k.
std::string Prediction(GameKind game, int k) {
  // Zero-pads k to five rows of Digits(game) digits, so Numbers3 with k = 77 gives thirteen zeros
  // then "77", fifteen characters in all.
  std::string digits = std::to_string(k);
  return std::string(5 * Digits(game) - digits.size(), '0') + digits;
}

// The expected file content: each record between double quotes and ended by CRLF, so an empty
// vector gives an empty file.
std::string FileBytes(const std::vector<std::string>& records) {
  std::string bytes;
  for (const std::string& r : records) bytes += "\"" + r + "\"\r\n";
  return bytes;
}

class RecordsTest : public ::testing::Test {
 protected:
  // The data folder is created here, so a test starts with no record file inside an existing
  // folder, and the last test has to remove the folder to make a write fail.
  RecordsTest() {
    s.Folder.DataDir = root.DataDir();
    s.Folder.Files = &testing::NoSync();
    std::filesystem::create_directories(s.Folder.DataDir);
  }
  std::string PathOf(GameKind game, PredictMode mode) const {
    return s.Folder.DataDir + RecordFile(game, mode);
  }

  TempRoot root;
  SharedState s;
};

TEST_F(RecordsTest, AMissingFileIsCreatedEmpty) {
  for (const FileKind& f : kFiles) {
    // The list starts out non-empty, which checks that reading replaces its contents rather than
    // adding to them.
    RecordList list = {"left over"};
    ASSERT_FALSE(FileExists(s.Folder.DataDir + f.file));
    Status st = ReadRecordList(s, f.game, f.mode, &list);
    EXPECT_TRUE(st.ok()) << st.message();
    EXPECT_TRUE(list.empty()) << f.file;
    EXPECT_TRUE(FileExists(s.Folder.DataDir + f.file)) << f.file;
    EXPECT_EQ(ReadBytes(s.Folder.DataDir + f.file), "") << f.file;
  }
}

TEST_F(RecordsTest, ReadsOneQuotedRecordPerLine) {
  // Lines may end in CRLF or a bare LF, the quotes are stripped, and an empty quoted line is kept
  // as an empty record.
  WriteBytes(PathOf(N3, kEvery),
             "\"54671833312345601-02-2024\"\r\n\"51210623790109902-03-2024\"\n"
             "\"\"\r\n\"76576576576576503-04-2024\"\r\n");
  RecordList list;
  ASSERT_TRUE(ReadRecordList(s, N3, kEvery, &list).ok());
  EXPECT_EQ(list, (RecordList{"54671833312345601-02-2024", "51210623790109902-03-2024", "",
                              "76576576576576503-04-2024"}));
}

TEST_F(RecordsTest, TheFirstRecordOfAnEmptyFileIsOneQuotedLine) {
  struct Case {
    GameKind game;
    PredictMode mode;
    std::string prediction;
    std::string line;
  };
  const Case cases[] = {
      {N3, kEvery, "546718333123456", "\"54671833312345603-07-2024\"\r\n"},
      {N3, kTen, "512106237901099", "\"51210623790109903-07-2024\"\r\n"},
      {N4, kEvery, "12345678901234567890", "\"1234567890123456789003-07-2024\"\r\n"},
      {N4, kTen, "00000000000000000000", "\"0000000000000000000003-07-2024\"\r\n"},
  };
  for (const Case& c : cases) {
    WriteBytes(PathOf(c.game, c.mode), "");
    RecordList list;
    ASSERT_TRUE(ReadRecordList(s, c.game, c.mode, &list).ok());
    RecordOutcome outcome;
    Status st = AppendRecord(s, c.game, c.mode, c.prediction, kDate, &list, &outcome);
    EXPECT_TRUE(st.ok()) << st.message();
    EXPECT_EQ(outcome, RecordOutcome::kStored);
    // substr(1, size - 4) drops the opening quote and the closing quote with its CRLF, so for
    // Numbers3 the expected record is 15 digits plus the 10-character date, 25 characters.
    EXPECT_EQ(list, RecordList{c.line.substr(1, c.line.size() - 4)});
    EXPECT_EQ(ReadBytes(PathOf(c.game, c.mode)), c.line);
    EXPECT_EQ(c.line.size() - 4, c.game == N3 ? 25u : 30u);
  }
}

TEST_F(RecordsTest, AFullListRefusesTheNextRecordAndLeavesTheFileAlone) {
  // Distinct predictions k = 1..capacity never count as duplicates, so only the capacity can
  // refuse the next record.
  for (const FileKind& f : kFiles) {
    RecordList list;
    ASSERT_TRUE(ReadRecordList(s, f.game, f.mode, &list).ok());
    RecordOutcome outcome;
    for (int k = 1; k <= f.capacity; ++k) {
      ASSERT_TRUE(
          AppendRecord(s, f.game, f.mode, Prediction(f.game, k), kDate, &list, &outcome).ok());
      ASSERT_EQ(outcome, RecordOutcome::kStored) << f.file << " record " << k;
    }
    const std::string full = ReadBytes(s.Folder.DataDir + f.file);
    // A full list is not an error: the status is ok, the outcome is kFull, and both the list and
    // the file stay as they were.
    EXPECT_TRUE(
        AppendRecord(s, f.game, f.mode, Prediction(f.game, 1000), kDate, &list, &outcome).ok());
    EXPECT_EQ(outcome, RecordOutcome::kFull) << f.file;
    EXPECT_EQ(static_cast<int>(list.size()), f.capacity) << f.file;
    EXPECT_EQ(ReadBytes(s.Folder.DataDir + f.file), full) << f.file;

    RecordList again;
    ASSERT_TRUE(ReadRecordList(s, f.game, f.mode, &again).ok());
    EXPECT_EQ(again, list) << f.file;
    // Reading the file back gives k = 1 first, so filling the list never drops its oldest record.
    EXPECT_EQ(again.front(), Prediction(f.game, 1) + "03-07-2024");
  }
}

TEST_F(RecordsTest, AnOverLongFileFillsTheListAndIsNeverTruncated) {
  for (const FileKind& f : kFiles) {
    std::vector<std::string> records;
    // 120 records are more than any capacity, so the read keeps only the first 100 (or 99) while
    // the file keeps all 120.
    for (int k = 1; k <= 120; ++k) records.push_back(Prediction(f.game, k) + "01-01-2024");
    const std::string bytes = FileBytes(records);
    WriteBytes(s.Folder.DataDir + f.file, bytes);

    RecordList list;
    ASSERT_TRUE(ReadRecordList(s, f.game, f.mode, &list).ok());
    EXPECT_EQ(list, RecordList(records.begin(), records.begin() + f.capacity)) << f.file;
    EXPECT_EQ(ReadBytes(s.Folder.DataDir + f.file), bytes) << f.file;

    RecordOutcome outcome;
    EXPECT_TRUE(
        AppendRecord(s, f.game, f.mode, Prediction(f.game, 999), kDate, &list, &outcome).ok());
    EXPECT_EQ(outcome, RecordOutcome::kFull) << f.file;
    EXPECT_EQ(ReadBytes(s.Folder.DataDir + f.file), bytes) << f.file;
  }
}

TEST_F(RecordsTest, DuplicateRules) {
  // Numbers3 predictions of 15 digits and Numbers4 predictions of 20.
  const std::string p3 = "546718333123456", q3 = "512106237901099";
  const std::string p4 = "54671833312345678901", q4 = "51210623790109912345";
  struct Case {
    const char* what;
    GameKind game;
    PredictMode mode;
    std::vector<std::string> file;  // records already on disk
    std::string last_every_draw;    // LastEveryDrawRecord before
    std::string prediction;
    RecordOutcome outcome;
    std::string last_every_draw_after;
  };
  // Taken together, the cases show three rules. Numbers3 every-draw compares the prediction only
  // with LastEveryDrawRecord, as whole texts. The other three kinds compare it only with the
  // digits of the list's last entry. LastEveryDrawRecord becomes the prediction only when an
  // every-draw record is stored.
  const Case cases[] = {
      {"Numbers3 every-draw: the file's last line does not count after a start",
       N3,
       kEvery,
       {p3 + "01-01-2024"},
       "",
       p3,
       RecordOutcome::kStored,
       p3},
      {"Numbers3 every-draw: the last record of this run counts",
       N3,
       kEvery,
       {},
       p3,
       p3,
       RecordOutcome::kDuplicate,
       p3},
      {"Numbers3 every-draw: the last record of this run differs",
       N3,
       kEvery,
       {p3 + "01-01-2024"},
       q3,
       p3,
       RecordOutcome::kStored,
       p3},
      {"Numbers3 every-draw: a Numbers4 record never matches",
       N3,
       kEvery,
       {},
       p4,
       p4.substr(0, 15),
       RecordOutcome::kStored,
       p4.substr(0, 15)},
      {"Numbers4 every-draw: against the list's last entry",
       N4,
       kEvery,
       {p4 + "01-01-2024"},
       "",
       p4,
       RecordOutcome::kDuplicate,
       ""},
      {"Numbers4 every-draw: LastEveryDrawRecord does not count",
       N4,
       kEvery,
       {q4 + "01-01-2024"},
       p4,
       p4,
       RecordOutcome::kStored,
       p4},
      {"Numbers3 ten-draw: against the list's last entry",
       N3,
       kTen,
       {q3 + "01-01-2024", p3 + "02-01-2024"},
       "",
       p3,
       RecordOutcome::kDuplicate,
       ""},
      {"Numbers3 ten-draw: an earlier entry does not count",
       N3,
       kTen,
       {p3 + "01-01-2024", q3 + "02-01-2024"},
       "",
       p3,
       RecordOutcome::kStored,
       ""},
      {"Numbers3 ten-draw: LastEveryDrawRecord does not count",
       N3,
       kTen,
       {},
       p3,
       p3,
       RecordOutcome::kStored,
       p3},
      {"Numbers4 ten-draw: against the list's last entry",
       N4,
       kTen,
       {p4 + "01-01-2024"},
       "",
       p4,
       RecordOutcome::kDuplicate,
       ""},
      {"Numbers4 ten-draw: only the digits of the last entry are compared",
       N4,
       kTen,
       {p4 + "garbage"},
       "",
       p4,
       RecordOutcome::kDuplicate,
       ""},
  };
  for (const Case& c : cases) {
    const std::string path = PathOf(c.game, c.mode);
    WriteBytes(path, FileBytes(c.file));
    // It is set before the read, so the first case also shows that reading a file does not take
    // LastEveryDrawRecord from the file's last line.
    s.LastEveryDrawRecord = c.last_every_draw;
    RecordList list;
    ASSERT_TRUE(ReadRecordList(s, c.game, c.mode, &list).ok()) << c.what;
    RecordOutcome outcome;
    EXPECT_TRUE(AppendRecord(s, c.game, c.mode, c.prediction, kDate, &list, &outcome).ok());
    EXPECT_EQ(outcome, c.outcome) << c.what;
    EXPECT_EQ(s.LastEveryDrawRecord, c.last_every_draw_after) << c.what;
    std::vector<std::string> expected = c.file;
    // The file and the list gain the dated record only when it is stored; a duplicate leaves both
    // exactly as they were read.
    if (c.outcome == RecordOutcome::kStored) expected.push_back(c.prediction + "03-07-2024");
    EXPECT_EQ(list, expected) << c.what;
    EXPECT_EQ(ReadBytes(path), FileBytes(expected)) << c.what;
  }
}

TEST_F(RecordsTest, RecordingTheSamePredictionTwiceStoresOneLine) {
  for (const FileKind& f : kFiles) {
    RecordList list;
    ASSERT_TRUE(ReadRecordList(s, f.game, f.mode, &list).ok());
    RecordOutcome first, second;
    // The second append is a duplicate: for Numbers3 every-draw through LastEveryDrawRecord, which
    // the first append set, and for the other kinds through the list's last entry.
    ASSERT_TRUE(AppendRecord(s, f.game, f.mode, Prediction(f.game, 77), kDate, &list, &first).ok());
    ASSERT_TRUE(
        AppendRecord(s, f.game, f.mode, Prediction(f.game, 77), kDate, &list, &second).ok());
    EXPECT_EQ(first, RecordOutcome::kStored) << f.file;
    EXPECT_EQ(second, RecordOutcome::kDuplicate) << f.file;
    EXPECT_EQ(ReadBytes(s.Folder.DataDir + f.file),
              FileBytes({Prediction(f.game, 77) + "03-07-2024"}));
  }
}

// A Numbers3 prediction must be exactly 15 ASCII digits. Too short, too long, a letter, a quote,
// full-width digits or a trailing CRLF all give kIncomplete with an ok status.
TEST_F(RecordsTest, APredictionThatIsNotFiveRowsOfDigitsIsNotRecorded) {
  const std::string bytes = FileBytes({"11122233344455501-01-2024"});
  for (const std::string& text :
       {std::string(""), std::string("54671833312345"), std::string("5467183331234567"),
        std::string("54671833312345a"), std::string("5467183331234\"5"),
        std::string("５４６718333123456"), std::string("546718333123456\r\n")}) {
    WriteBytes(PathOf(N3, kTen), bytes);
    RecordList list;
    ASSERT_TRUE(ReadRecordList(s, N3, kTen, &list).ok());
    RecordOutcome outcome;
    EXPECT_TRUE(AppendRecord(s, N3, kTen, text, kDate, &list, &outcome).ok());
    EXPECT_EQ(outcome, RecordOutcome::kIncomplete) << text;
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(ReadBytes(PathOf(N3, kTen)), bytes) << text;
  }
}

// In each case reading stops at the faulty line. Its message names the file, the list keeps the
// records before the fault, and the later append fails with kNotWritten without touching the list,
// LastEveryDrawRecord or the file's bytes.
TEST_F(RecordsTest, AFileThatCannotBeReadIsNeverOverwritten) {
  struct Case {
    const char* what;
    std::string bytes;
    RecordList kept;  // the records before the fault
  };
  const Case cases[] = {
      {"not Shift-JIS in line 3",
       "\"11122233344455501-01-2024\"\r\n\"22233344455566601-01-2024\"\r\n\"\x85\x40\"\r\n"
       "\"33344455566677701-01-2024\"\r\n",
       {"11122233344455501-01-2024", "22233344455566601-01-2024"}},
      {"two fields in line 2",
       "\"11122233344455501-01-2024\"\r\n\"222333444555666\",\"01-01-2024\"\r\n",
       {"11122233344455501-01-2024"}},
      {"unclosed quote in line 1", "\"11122233344455501-01-2024\r\n", {}},
  };
  for (const Case& c : cases) {
    // Each case starts from a default SharedState with only the data folder copied, so nothing
    // from an earlier case carries over.
    SharedState fresh;
    fresh.Folder.DataDir = s.Folder.DataDir;
    const std::string path = PathOf(N3, kEvery);
    WriteBytes(path, c.bytes);
    RecordList list;
    Status read = ReadRecordList(fresh, N3, kEvery, &list);
    EXPECT_FALSE(read.ok()) << c.what;
    EXPECT_NE(read.message().find("WKAV3FILm.DAT"), std::string::npos) << read.message();
    EXPECT_EQ(list, c.kept) << c.what;

    RecordOutcome outcome;
    Status append = AppendRecord(fresh, N3, kEvery, "999888777666555", kDate, &list, &outcome);
    EXPECT_FALSE(append.ok()) << c.what;
    EXPECT_EQ(outcome, RecordOutcome::kNotWritten) << c.what;
    EXPECT_EQ(list, c.kept) << c.what;
    EXPECT_EQ(fresh.LastEveryDrawRecord, "") << c.what;
    EXPECT_EQ(ReadBytes(path), c.bytes) << c.what;
  }
}

// The list and LastEveryDrawRecord still show only the first record after the failed write, so
// AppendRecord changes them only once a write succeeds.
TEST_F(RecordsTest, AFailedWriteLeavesTheListAsBefore) {
  RecordList list;
  ASSERT_TRUE(ReadRecordList(s, N4, kEvery, &list).ok());
  RecordOutcome outcome;
  ASSERT_TRUE(AppendRecord(s, N4, kEvery, Prediction(N4, 1), kDate, &list, &outcome).ok());
  std::filesystem::remove_all(s.Folder.DataDir);  // the folder went away (a removed drive)

  Status st = AppendRecord(s, N4, kEvery, Prediction(N4, 2), kDate, &list, &outcome);
  EXPECT_FALSE(st.ok());
  EXPECT_EQ(outcome, RecordOutcome::kNotWritten);
  EXPECT_EQ(list, RecordList{Prediction(N4, 1) + "03-07-2024"});
  EXPECT_EQ(s.LastEveryDrawRecord, Prediction(N4, 1));
}

}  // namespace
}  // namespace kav34
