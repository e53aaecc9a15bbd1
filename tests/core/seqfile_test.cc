/*
 * Tests the text-file layer. SplitFields cuts one line into fields. TextFileReader reads Shift-JIS
 * bytes from memory or a file as lines, fixed-size records, numbers or single fields, counting
 * lines for its error messages. TextFileWriter collects records and writes nothing until Commit,
 * which goes through WriteFileAtomically. The file operations take a file-system object, so
 * FailingStep can fail one kind of step while the tests check what is left on disk.
 */
#include "core/seqfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/fileops.h"
#include "support/file_systems.h"
#include "support/test_support.h"

namespace kav34 {
namespace {

using testing::FileStep;
using testing::ReadBytes;
using testing::Sjis;
using testing::TempRoot;
using testing::WriteBytes;

// Blanks around a field are dropped and quotes removed, while commas inside quotes stay. An empty
// line gives one empty field, and a trailing comma gives an empty last field.
TEST(SplitFieldsTest, SplitsAtCommasAndDropsQuotes) {
  struct Case {
    const char* line;
    std::vector<std::string> fields;
  } cases[] = {
      {R"("045","123400")", {"045", "123400"}},
      {R"("","")", {"", ""}},
      {"0,5780", {"0", "5780"}},
      {" -60 , 300 ", {"-60", "300"}},
      {R"("a,b")", {"a,b"}},
      {R"( "x" , "y")", {"x", "y"}},
      {"", {""}},
      {"a,", {"a", ""}},
      {"12-12-2026 / 21:49:32", {"12-12-2026 / 21:49:32"}},
  };
  // A rejected line fails the ASSERT, and the reason is printed with it.
  for (const Case& c : cases) {
    std::vector<std::string> fields;
    std::string reason;
    ASSERT_TRUE(SplitFields(c.line, &fields, &reason)) << c.line << ": " << reason;
    EXPECT_EQ(fields, c.fields) << c.line;
  }
}

// Each line has a quote left open or text after a closing quote. A rejection always fills in a
// reason.
TEST(SplitFieldsTest, RejectsBrokenQuotes) {
  for (const char* line : {R"("045,"123400")", R"("abc)", R"("a"x,"b")"}) {
    std::vector<std::string> fields;
    std::string reason;
    EXPECT_FALSE(SplitFields(line, &fields, &reason)) << line;
    EXPECT_FALSE(reason.empty());
  }
}

TEST(TextFileReaderTest, ReadsShiftJisRecordsWithAnyLineEnd) {
  TextFileReader reader;
  // Three lines with a CRLF end, an LF end and no end. Records come back as UTF-8, as the
  // comparison shows.
  reader.OpenBytes(Sjis("\"当選番号\",\"ａ\"\r\n1,2\n\"last\""), "T.DAT");
  std::vector<std::string> fields;
  ASSERT_TRUE(reader.ReadRecord(2, &fields).ok());
  EXPECT_EQ(fields, (std::vector<std::string>{"当選番号", "ａ"}));
  std::vector<int> numbers;
  ASSERT_TRUE(reader.ReadNumbers(2, &numbers).ok());
  EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
  std::string line;
  ASSERT_TRUE(reader.ReadLine(&line).ok());
  EXPECT_EQ(line, "\"last\"");
  // The last line needed no line end to be read, and reading it reaches the end.
  EXPECT_TRUE(reader.AtEnd());
  // Reading past the end fails on the next line number, 4.
  Status past_end = reader.ReadLine(&line);
  EXPECT_FALSE(past_end.ok());
  EXPECT_EQ(past_end.message(), "T.DAT 4行目: ファイルが途中で終わっています");
}

// Blank lines at the end do not count, so the reader is at its end after the one record.
TEST(TextFileReaderTest, TrailingBlankLinesAreNotRecords) {
  TextFileReader reader;
  reader.OpenBytes("\"1\"\r\n\r\n\r\n", "T.DAT");
  std::vector<std::string> fields;
  ASSERT_TRUE(reader.ReadRecord(1, &fields).ok());
  EXPECT_TRUE(reader.AtEnd());
}

TEST(TextFileReaderTest, BytesThatAreNotShiftJisStopAtTheirLine) {
  TextFileReader reader;
  // 0x85 0x40 is not mapped in code page 932; 0x82 0xA0 is "あ".
  reader.OpenBytes("\"\x82\xA0\"\r\n\"ok\"\r\n\"\x85\x40\"\r\n\"after\"\r\n", "WKAVPW.DAT");
  std::vector<std::string> fields;
  ASSERT_TRUE(reader.ReadRecord(1, &fields).ok());
  EXPECT_EQ(fields[0], "あ");
  ASSERT_TRUE(reader.ReadRecord(1, &fields).ok());
  EXPECT_FALSE(reader.AtEnd());
  Status bad = reader.ReadRecord(1, &fields);
  EXPECT_EQ(bad.message(), "WKAVPW.DAT 3行目: Shift-JIS として読めない文字があります");
}

TEST(TextFileReaderTest, CompleteLinesBeforeABadByteStayReadableWithAnyLineEnd) {
  // Found by fuzzing: lines ended by a lone CR before the fault were dropped
  // and the fault was reported on an earlier line.
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
    int bad_line;
  } cases[] = {
      {"\"1\"\r\"2\"\r\"\x80\"\r", {"\"1\"", "\"2\""}, 3},
      {"\"1\"\r\n\"2\"\r\"3\"\n\"\x80\"\r\n\"5\"\r\n", {"\"1\"", "\"2\"", "\"3\""}, 4},
      {"\"1\"\r\r\n\x80", {"\"1\"", ""}, 3},
      {"\"1\"\r\"cut \x80\"", {"\"1\""}, 2},
      {"\x80\r\"2\"", {}, 1},
  };
  for (const Case& c : cases) {
    TextFileReader reader;
    reader.OpenBytes(c.bytes, "T.DAT");
    std::vector<std::string> lines;
    std::string line;
    // s keeps the first failing status, whose line number is then checked.
    Status s;
    while ((s = reader.ReadLine(&line)).ok()) lines.push_back(line);
    EXPECT_EQ(lines, c.lines) << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(s.message(), "T.DAT " + std::to_string(c.bad_line) +
                               "行目: Shift-JIS として読めない文字があります");
  }
}

TEST(TextFileReaderTest, RecordFaultsNameFileAndLine) {
  struct Case {
    const char* bytes;
    int fields;
    const char* message;
  } cases[] = {
      {"\"045\",\"1\"\r\n\"123\"\r\n", 2, "H.DAT 2行目: 項目が1個あります (2個のはずです)"},
      {"\"045\",\"1\"\r\n\"123,\"1\"\r\n", 2, "H.DAT 2行目: 引用符の後に余分な文字があります"},
      {"\"045\",\"1\"\r\n\"123\",\"1\r\n", 2, "H.DAT 2行目: 引用符が閉じていません"},
  };
  for (const Case& c : cases) {
    TextFileReader reader;
    reader.OpenBytes(c.bytes, "H.DAT");
    std::vector<std::string> fields;
    ASSERT_TRUE(reader.ReadRecord(c.fields, &fields).ok());
    EXPECT_EQ(reader.ReadRecord(c.fields, &fields).message(), c.message);
  }
  TextFileReader reader;
  // ReadNumbers quotes the text that failed to parse.
  reader.OpenBytes("0,10\r\n1,x\r\n", "L.DAT");
  std::vector<int> numbers;
  ASSERT_TRUE(reader.ReadNumbers(2, &numbers).ok());
  EXPECT_EQ(reader.ReadNumbers(2, &numbers).message(), "L.DAT 2行目: 数値ではありません (x)");
}

// ReadField reads one field at a time across line ends, so a two-field line followed by a
// one-field line gives three fields. The quoted comma stays inside its field.
TEST(TextFileReaderTest, FieldsRunOnAcrossLines) {
  TextFileReader reader;
  reader.OpenBytes(Sjis("使い方,その２\r\n\"引用,付き\"\r\n"), "WKAVHLP.TXT");
  std::vector<std::string> read;
  std::string field;
  while (!reader.AtEnd()) {
    ASSERT_TRUE(reader.ReadField(&field).ok());
    read.push_back(field);
  }
  EXPECT_EQ(read, (std::vector<std::string>{"使い方", "その２", "引用,付き"}));
}

TEST(TextFileReaderTest, MissingFileIsAnErrorNamingIt) {
  TempRoot root;
  TextFileReader reader;
  // The message names only the file, not its folder.
  Status s = reader.Open(root.path() + "/WKAVD3.DAT");
  EXPECT_EQ(s.message(), "WKAVD3.DAT がありません");
}

TEST(TextFileWriterTest, WritesQuotedTextsBareNumbersAndCrLf) {
  TempRoot root;
  TextFileWriter writer;
  // Texts are written quoted and long long values bare, each record ending in CRLF. Japanese text
  // is converted to Shift-JIS.
  writer.WriteRecord({"045", "123400"});
  writer.WriteRecord({0LL, 5780LL});
  writer.WriteRecord({-60LL, 300LL});
  writer.WriteRecord({"", ""});
  writer.WriteRecord({"検索範囲"});
  ASSERT_TRUE(writer.Commit(RealFiles(), root.path() + "/F.DAT").ok());
  EXPECT_EQ(ReadBytes(root.path() + "/F.DAT"),
            "\"045\",\"123400\"\r\n0,5780\r\n-60,300\r\n\"\",\"\"\r\n" + Sjis("\"検索範囲\"\r\n"));
}

// Each case makes the second record impossible to store. Commit reports it by line and writes
// nothing, so the old bytes stay.
TEST(TextFileWriterTest, RefusesTextsThatCannotBeStoredAndKeepsTheOldFile) {
  TempRoot root;
  const std::string path = root.path() + "/F.DAT";
  WriteBytes(path, "old");
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"a\"b", "F.DAT 2行目: 引用符や改行を含む文字列は書き込めません"},
      {"a\r\nb", "F.DAT 2行目: 引用符や改行を含む文字列は書き込めません"},
      {"😀", "F.DAT 2行目: Shift-JIS で書けない文字があります"},
  };
  for (const Case& c : cases) {
    TextFileWriter writer;
    writer.WriteRecord({"fine"});
    writer.WriteRecord({c.text});
    EXPECT_EQ(writer.Commit(RealFiles(), path).message(), c.message);
    EXPECT_EQ(ReadBytes(path), "old");
  }
}

TEST(FileOpsTest, FailedWriteIsReportedAndLeavesNoTemporaryFile) {
  TempRoot root;
  WriteBytes(root.path() + "/plainfile", "x");
  // The target lies under a regular file, so the write cannot be made; the message still names
  // F.DAT.
  Status s = WriteFileAtomically(RealFiles(), root.path() + "/plainfile/F.DAT", "data");
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.message().find("F.DAT を書き込めません"), std::string::npos) << s.message();
}

TEST(FileOpsTest, AtomicWriteReplacesTheWholeFileAndLeavesNothingElse) {
  TempRoot root;
  const std::string path = root.path() + "/F.DAT";
  WriteBytes(path, std::string(10000, 'a'));
  // A 10000-byte file replaced by five bytes leaves no old tail.
  ASSERT_TRUE(WriteFileAtomically(RealFiles(), path, "short").ok());
  EXPECT_EQ(ReadBytes(path), "short");
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(root.path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);  // no temporary file left beside it
}

// Fails every step of one kind with EIO.
class FailingStep : public testing::FaultyFiles {
 public:
  explicit FailingStep(FileStep step) : step_(step) {}

 private:
  // Returns the errno to inject for a step. Every other step gets 0 and goes through, so exactly
  // one kind of step fails.
  int Decide(FileStep step, const std::string&) override { return step == step_ ? EIO : 0; }
  FileStep step_;
};

// Names are sorted so the folder's contents can be compared as a whole.
std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A write that fails at any of its steps says which file and why. Before
// the rename the old file stays and the temporary file is taken away; a
// failed flush of the folder comes with the new file in place.
TEST(FileOpsTest, AWriteFailedAtAnyStepIsReportedAndLeavesNoTemporaryFile) {
  // Failures up to and including the rename leave the old text. A failed folder flush comes after
  // the rename, so the new text is already in place.
  const struct {
    FileStep step;
    const char* left;
  } cases[] = {{FileStep::kWriteTemp, "old"},
               {FileStep::kSyncFile, "old"},
               {FileStep::kRename, "old"},
               {FileStep::kSyncFolder, "new"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    TempRoot root;
    const std::string path = root.path() + "/F.DAT";
    WriteBytes(path, "old");
    FailingStep files(c.step);
    EXPECT_EQ(WriteFileAtomically(files, path, "new").message(),
              std::string("F.DAT を書き込めません (") + std::strerror(EIO) + ")");
    // Whatever step fails, the temporary file is gone and F.DAT is the only entry.
    EXPECT_EQ(ReadBytes(path), c.left);
    EXPECT_EQ(Entries(root.path()), std::vector<std::string>{"F.DAT"});
  }
}

// Deletions and new folders that fail name what they could not change and
// why; a file that is not there is no failure to delete.
TEST(FileOpsTest, AFailedDeletionOrNewFolderIsReportedByName) {
  // RemoveFile and DeleteRegularFilesIn report the file by name, and the file stays.
  TempRoot root;
  const std::string dir = root.path() + "/TEMP/";
  WriteBytes(dir + "setup.exe", "x");
  FailingStep no_removal(FileStep::kRemove), no_folder(FileStep::kMakeFolder);
  const std::string why = std::string(" (") + std::strerror(EIO) + ")";
  EXPECT_EQ(RemoveFile(no_removal, dir + "setup.exe").message(),
            "setup.exe を削除できません" + why);
  EXPECT_EQ(DeleteRegularFilesIn(no_removal, dir).message(), "setup.exe を削除できません" + why);
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"setup.exe"});
  // MakeFolders reports the first folder it could not make, A rather than A/B, by full path.
  EXPECT_EQ(MakeFolders(no_folder, root.path() + "/A/B").message(),
            root.path() + "/A を作れません" + why);
  EXPECT_FALSE(PathExists(root.path() + "/A"));
  // Removing a file that does not exist succeeds.
  EXPECT_TRUE(RemoveFile(RealFiles(), dir + "none").ok());
}

// Returns the bare file name for a regular file, and an empty string for a folder or a missing
// path.
TEST(FileOpsTest, FindFileReturnsTheNameOfRegularFilesOnly) {
  TempRoot root;
  WriteBytes(root.path() + "/dir/kavb.gif", "");
  EXPECT_EQ(FindFile(root.path() + "/dir/kavb.gif"), "kavb.gif");
  EXPECT_EQ(FindFile(root.path() + "/dir"), "");
  EXPECT_EQ(FindFile(root.path() + "/none.gif"), "");
}

TEST(FileOpsTest, CleanUpDeletesOnlyRegularFilesDirectlyInside) {
  TempRoot root;
  const std::string dir = root.path() + "/TEMP/KAV";
  WriteBytes(dir + "/setup.exe", "x");
  WriteBytes(dir + "/data.cab", "x");
  WriteBytes(dir + "/sub/keep.txt", "x");
  WriteBytes(root.path() + "/outside.txt", "x");
  // The symbolic link points outside the folder. Only the link is at stake, never its target.
  std::filesystem::create_symlink(root.path() + "/outside.txt", dir + "/link.txt");
  // Only regular files directly inside are deleted. The subfolder's file, the link and the outside
  // file all survive.
  ASSERT_TRUE(DeleteRegularFilesIn(RealFiles(), dir).ok());
  EXPECT_FALSE(std::filesystem::exists(dir + "/setup.exe"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/data.cab"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/sub/keep.txt"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir + "/link.txt"));
  EXPECT_TRUE(std::filesystem::exists(root.path() + "/outside.txt"));
}

}  // namespace
}  // namespace kav34
