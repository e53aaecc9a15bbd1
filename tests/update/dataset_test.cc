/*
 * Tests for reading lottery results in three accepted forms (the shipped CSV, the data set's CSV
 * with one column per digit, and JSON given as a list or as one draw object) into a vector of
 * SourceDraw for one game, for writing draws back as CSV, and for reading the latest draw number
 * from a version document. Most tests are tables: each case feeds a body to the parser and
 * compares the draws it produced or the exact Japanese refusal message. Fixtures supply the
 * shipped CSV files and build JSON from the shipped draws, so the CSV and JSON paths are checked
 * against the same data.
 */
#include "update/dataset.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/dataset_fixtures.h"

namespace kav34 {
namespace {

using std::nullopt;
using testing::DataSetJson;
using testing::ShippedDataSet;
using testing::ShippedResultsCsv;

// Short names for the two games, used throughout the case tables below.
constexpr GameKind kN3 = GameKind::Numbers3;
constexpr GameKind kN4 = GameKind::Numbers4;

// A draw with its payouts in column order (straight, box, set_straight,
// set_box, mini), those not given unknown.
SourceDraw Draw(int draw, std::string date, std::string number,
                std::vector<std::optional<long long>> payouts = {}) {
  // Pads the payout list to five with nullopt, so a caller gives only the leading payouts it
  // knows; for example {100000000} makes straight 100000000 and box, set_straight, set_box and
  // mini unknown. A longer list is cut to five.
  payouts.resize(5);
  // Brace order must follow SourceDraw's fields: draw, date, number, then the five payouts in
  // column order.
  return {draw,       std::move(date), std::move(number), payouts[0],
          payouts[1], payouts[2],      payouts[3],        payouts[4]};
}

// Round trip: parsing each shipped file and writing it back with DataSetCsv must give identical
// bytes, so the writer has to reproduce the shipped layout exactly, down to line ends and empty
// payout cells.
TEST(DataSetTest, ShippedFilesReadAndWriteBackByteForByte) {
  for (GameKind game : {kN3, kN4}) {
    std::vector<SourceDraw> draws;
    const Status read = ParseDataSet(ShippedResultsCsv(game), game, &draws);
    ASSERT_TRUE(read.ok()) << read.message();
    // Each shipped file holds draws 1 to 7054; the unsigned literal matches the size_t type of
    // size().
    ASSERT_EQ(draws.size(), 7054u);
    EXPECT_EQ(draws.back().draw, 7054);
    EXPECT_EQ(DataSetCsv(game, draws), ShippedResultsCsv(game));
  }
  // Each column lands in its field: a plain line, a number of one repeated
  // digit (no box or set), one whose mini is unknown as well, a leading zero.
  const std::vector<SourceDraw>& n3 = ShippedDataSet(kN3);
  // Indices are draw minus one (n3[34] is draw 35), which holds because the shipped list starts at
  // draw 1 with no gaps before these entries.
  EXPECT_EQ(n3[0], Draw(1, "1994-10-07", "191", {119800, 39900, 79800, 19900, 11900}));
  EXPECT_EQ(n3[34], Draw(35, "1995-03-21", "333", {65500, nullopt, nullopt, nullopt, 6500}));
  EXPECT_EQ(n3[1975], Draw(1976, "2006-12-14", "555", {55500, nullopt, nullopt, nullopt, nullopt}));
  EXPECT_EQ(ShippedDataSet(kN4)[2],
            Draw(3, "1994-10-21", "0097", {1516600, 126300, 821400, 63100, nullopt}));
}

// The JSON path must yield draws equal to the shipped CSV's: DataSetJson turns the shipped draws
// into a JSON list, and parsing it must give back the same vector.
TEST(DataSetTest, JsonListOfTheShippedDrawsReadsTheSame) {
  for (GameKind game : {kN3, kN4}) {
    std::vector<SourceDraw> draws;
    const Status read = ParseDataSet(DataSetJson(game, ShippedDataSet(game)), game, &draws);
    ASSERT_TRUE(read.ok()) << read.message();
    EXPECT_EQ(draws, ShippedDataSet(game));
  }
}

TEST(DataSetTest, AcceptedForms) {
  // what names the forms a case exercises and is printed when that case fails; draws is the exact
  // vector expected, order included.
  struct Case {
    const char* what;
    GameKind game;
    std::string body;
    std::vector<SourceDraw> draws;
  } cases[] = {
      {"JSON: display or values alone, null or missing prizes and dates, other keys skipped",
       kN3,
       R"([{"draw_no":1,"draw_date":"1994-10-07","result":{"display":"091"},
            "prize":{"straight":119800,"box":null,"set_straight":79800,"set_box":19900,"mini":11900},
            "extra":{"a":[1,2,{"draw_no":"x"}]}},
           {"draw_no":3,"result":{"values":[0,0,7],"note":"x"}},
           {"draw_date":null,"draw_no":4,"result":{"values":[1,2,3],"display":"123"},"prize":null}])",
       {Draw(1, "1994-10-07", "091", {119800, nullopt, 79800, 19900, 11900}), Draw(3, "", "007"),
        Draw(4, "", "123")}},
      {"JSON: a display short of its leading zeros, confirmed by the values",
       kN3,
       R"([{"draw_no":2,"result":{"values":[0,9,1],"display":"91"}}])",
       {Draw(2, "", "091")}},
      {"JSON: Numbers4 takes no mini; a byte order mark and blanks before the list",
       kN4,
       "\xEF\xBB\xBF \r\n[{\"draw_no\":7,\"result\":{\"display\":\"0097\"},"
       "\"prize\":{\"straight\":100000000,\"mini\":5}}]",
       {Draw(7, "", "0097", {100000000})}},
      {"JSON: an empty list", kN3, " [ ] ", {}},
      {"data set's CSV: byte order mark, CR LF, columns reordered, another column, quotes, "
       "leading zeros restored from the digits, unknown payouts",
       kN3,
       "\xEF\xBB\xBF"
       "draw_no,winning_number,draw_date,digit1,digit2,digit3,note,straight_payout,box_payout,"
       "set_straight_payout,set_box_payout,mini_payout\r\n"
       "1,91,1994-10-07,0,9,1,x,119800,39900,79800,19900,11900\r\n"
       "2,\"333\",\"1994-10-14\",3,3,3,\"a, b\",65500,,,,6500\r\n"
       "\r\n",
       {Draw(1, "1994-10-07", "091", {119800, 39900, 79800, 19900, 11900}),
        Draw(2, "1994-10-14", "333", {65500, nullopt, nullopt, nullopt, 6500})}},
      {"data set's CSV, Numbers4: names in capitals, no line end at the end",
       kN4,
       "DRAW_NO,DRAW_DATE,WINNING_NUMBER,DIGIT1,DIGIT2,DIGIT3,DIGIT4,STRAIGHT_PAYOUT,BOX_PAYOUT,"
       "SET_STRAIGHT_PAYOUT,SET_BOX_PAYOUT\n"
       "3,1994-10-21,97,0,0,9,7,1516600,126300,821400,63100",
       {Draw(3, "1994-10-21", "0097", {1516600, 126300, 821400, 63100})}},
      {"shipped form: no date, gaps between draws, the highest draw and payout",
       kN3,
       "draw,date,number,straight,box,set_straight,set_box,mini\n"
       "5,,191,,,,,\n"
       "99999,2000-02-29,000,100000000,0,0,0,0\n",
       {Draw(5, "", "191"), Draw(99999, "2000-02-29", "000", {100000000, 0, 0, 0, 0})}},
      {"shipped form without a date column",
       kN4,
       "draw,number,straight,box,set_straight,set_box\n1,0001,1,2,3,4\n",
       {Draw(1, "", "0001", {1, 2, 3, 4})}},
  };
  // EXPECT rather than ASSERT, so one failing case does not hide the rest; each message carries
  // c.what to tell the cases apart.
  for (const Case& c : cases) {
    std::vector<SourceDraw> draws;
    const Status read = ParseDataSet(c.body, c.game, &draws);
    EXPECT_TRUE(read.ok()) << c.what << ": " << read.message();
    EXPECT_EQ(draws, c.draws) << c.what;
  }
}

// A JSON list of the first 11 shipped Numbers3 draws and then `element`.
std::string JsonAfterEleven(const std::string& element) {
  // Builds a list of the first eleven shipped draws plus one extra element, so that element is the
  // twelfth; refusals can then show both the element count and a comparison with draw 11.
  const std::vector<SourceDraw>& shipped = ShippedDataSet(kN3);
  std::string json = DataSetJson(kN3, {shipped.begin(), shipped.begin() + 11});
  // Assumes DataSetJson ends its list with ']' and no trailing blank, so dropping the last byte
  // reopens the list for appending.
  json.pop_back();  // ']'
  return json + "," + element + "]";
}

TEST(DataSetTest, RefusalsNameTheElementOrLine) {
  // n3_header is the shipped Numbers3 form; source_header is the data set's form, with per-digit
  // columns and CR LF line ends.
  const std::string n3_header = "draw,date,number,straight,box,set_straight,set_box,mini\n";
  const std::string source_header =
      "draw_no,draw_date,winning_number,digit1,digit2,digit3,straight_payout,box_payout,"
      "set_straight_payout,set_box_payout,mini_payout\r\n";
  // Bodies built from real data: the shipped Numbers3 CSV parsed as Numbers4 must fail on its
  // three-digit numbers, and the shipped JSON cut in half must fail as JSON that ends too soon.
  const std::string shipped_n3 = ShippedResultsCsv(kN3);
  const std::string shipped_json = DataSetJson(kN3, ShippedDataSet(kN3));
  // message is the whole expected refusal text, compared byte for byte.
  struct Case {
    GameKind game;
    std::string body;
    std::string message;
  } cases[] = {
      // Not results at all.
      {kN3, "", "結果のデータではありません (中身がありません)"},
      {kN3, "\xEF\xBB\xBF \r\n", "結果のデータではありません (中身がありません)"},
      {kN3, "<!DOCTYPE html>\n<html><body>502 Bad Gateway</body></html>\n",
       "結果のデータではありません (1 行目に draw_no (または draw) の列がありません)"},
      {kN3, R"({"error":"rate limited"})", "結果のデータではありません (draw_no がありません)"},
      // One draw alone (the latest document) of the other game, or broken.
      {kN3, R"({"game":"numbers4","draw_no":7055,"result":{"display":"191"}})",
       "draw_no 7055: game が numbers3 ではありません (\"numbers4\")"},
      {kN4, R"({"game":"numbers4","draw_no":7055,"result":{"display":"191"}})",
       "draw_no 7055: result.display が 4 桁の数字ではありません (\"191\")"},
      // Not JSON.
      {kN3, shipped_json.substr(0, shipped_json.size() / 2),
       "JSON として読めません: 途中で終わっています"},
      {kN3, "[\n{\"draw_no\":1,\n\"result\":{\"display\":\"191\"}},\n]",
       "JSON として読めません: 4 行目 (46 バイト目) に誤りがあります"},
      {kN3, R"([{"draw_no":1,"result":{"display":"191"}}] [])",
       "JSON として読めません: 1 行目 (44 バイト目) に誤りがあります"},
      {kN3, "[{\"draw_no\":1,\"result\":{\"display\":\"\xff\"}}]",
       "JSON として読めません: 1 行目 (36 バイト目) に誤りがあります"},
      // Elements of the wrong type, or with fields of the wrong type.
      {kN3, R"([{"draw_no":1,"result":{"display":"191"}},"192"])",
       "2 番目の要素: オブジェクトではありません (\"192\")"},
      {kN3, JsonAfterEleven(R"({"prize":{"box":"39900"},"draw_no":12,"result":{"display":"191"}})"),
       "12 番目の要素 (draw_no 12): prize.box が数ではありません (\"39900\")"},
      {kN3, R"([{"draw_no":"1","result":{"display":"191"}}])",
       "1 番目の要素: draw_no が数ではありません (\"1\")"},
      {kN3, R"([{"draw_no":1.5,"result":{"display":"191"}}])",
       "1 番目の要素: draw_no が整数ではありません (1.5)"},
      {kN3, R"([{"draw_no":{},"result":{"display":"191"}}])",
       "1 番目の要素: draw_no が数ではありません ({…})"},
      {kN3, R"([{"draw_no":1,"result":"191"}])",
       "1 番目の要素 (draw_no 1): result がオブジェクトではありません (\"191\")"},
      {kN3, R"([{"draw_no":1,"result":{"values":"191"}}])",
       "1 番目の要素 (draw_no 1): result.values が配列ではありません (\"191\")"},
      {kN3, R"([{"draw_no":1,"result":{"display":191}}])",
       "1 番目の要素 (draw_no 1): result.display が文字列ではありません (191)"},
      {kN3, R"([{"draw_no":1,"draw_date":19941007,"result":{"display":"191"}}])",
       "1 番目の要素 (draw_no 1): draw_date が文字列ではありません (19941007)"},
      {kN3, R"([{"draw_no":1,"result":{"values":[1,"9",1]}}])",
       "1 番目の要素 (draw_no 1): result.values が数ではありません (\"9\")"},
      {kN3, R"([{"draw_no":1,"result":{"display":"191"},"prize":{"mini":true}}])",
       "1 番目の要素 (draw_no 1): prize.mini が数ではありません (true)"},
      // Values out of their bounds.
      {kN3, R"([{"draw_no":0,"result":{"display":"191"}}])",
       "1 番目の要素: draw_no が 1 から 99999 までの回号ではありません (0)"},
      {kN3, R"([{"draw_no":100000,"result":{"display":"191"}}])",
       "1 番目の要素: draw_no が 1 から 99999 までの回号ではありません (100000)"},
      {kN3, R"([{"draw_no":1,"result":{"display":"191"},"prize":{"straight":-100}}])",
       "1 番目の要素 (draw_no 1): prize.straight が 0 から 100,000,000 円までの金額ではありません "
       "(-100)"},
      {kN3, R"([{"draw_no":1,"result":{"display":"191"},"prize":{"set_box":100000100}}])",
       "1 番目の要素 (draw_no 1): prize.set_box が 0 から 100,000,000 円までの金額ではありません "
       "(100000100)"},
      {kN3, R"([{"draw_no":1,"result":{"display":"191"},"prize":{"mini":11900.5}}])",
       "1 番目の要素 (draw_no 1): prize.mini が整数ではありません (11900.5)"},
      {kN3, R"([{"draw_no":1,"draw_date":"1995-02-29","result":{"display":"191"}}])",
       "1 番目の要素 (draw_no 1): draw_date が YYYY-MM-DD の日付ではありません (\"1995-02-29\")"},
      {kN3, R"([{"draw_no":1,"draw_date":"1994/10/07","result":{"display":"191"}}])",
       "1 番目の要素 (draw_no 1): draw_date が YYYY-MM-DD の日付ではありません (\"1994/10/07\")"},
      // The winning number.
      {kN3, R"([{"draw_no":1,"result":{"display":"1911"}}])",
       "1 番目の要素 (draw_no 1): result.display が 3 桁の数字ではありません (\"1911\")"},
      {kN3, R"([{"draw_no":1,"result":{"display":"91"}}])",
       "1 番目の要素 (draw_no 1): result.display が 3 桁の数字ではありません (\"91\")"},
      {kN4, R"([{"draw_no":1,"result":{"values":[1,9,1]}}])",
       "1 番目の要素 (draw_no 1): result.values が 4 桁の数字ではありません (191)"},
      {kN3, R"([{"draw_no":1,"result":{"values":[1,9,1,1,1]}}])",
       "1 番目の要素 (draw_no 1): result.values が 3 桁の数字ではありません (19111)"},
      {kN3, R"([{"draw_no":1,"result":{"values":[1,10,1]}}])",
       "1 番目の要素 (draw_no 1): result.values が 0 から 9 の数字ではありません (10)"},
      {kN3, R"([{"draw_no":1,"result":{"display":"191","values":[1,9,2]}}])",
       "1 番目の要素 (draw_no 1): result.display (191) と result.values (192) が合いません"},
      {kN3, R"([{"draw_no":1,"result":{"display":null}}])",
       "1 番目の要素 (draw_no 1): result.display も result.values もありません"},
      {kN3, R"([{"draw_no":1}])",
       "1 番目の要素 (draw_no 1): result.display も result.values もありません"},
      {kN3, R"([{"result":{"display":"191"}}])", "1 番目の要素: draw_no がありません"},
      // The order of the draws.
      {kN3,
       R"([{"draw_no":1,"result":{"display":"191"}},{"draw_no":3,"result":{"display":"191"}},
           {"draw_no":3,"result":{"display":"191"}}])",
       "3 番目の要素 (draw_no 3): draw_no (3) が前の回 (3) より大きくありません"},
      {kN3, JsonAfterEleven(R"({"draw_no":2,"result":{"display":"191"}})"),
       "12 番目の要素 (draw_no 2): draw_no (2) が前の回 (11) より大きくありません"},
      // CSV lines.
      {kN3, n3_header + "1,1994-10-07,191,119800,39900,79800,19900\n",
       "2 行目: 項目が7個あります (8個のはずです)"},
      {kN3, n3_header + "1,1994-10-07,\"191,119800,39900,79800,19900,11900\n",
       "2 行目: 引用符が閉じていません"},
      {kN3, n3_header + "x,1994-10-07,191,119800,39900,79800,19900,11900\n",
       "2 行目: draw が 1 から 99999 までの回号ではありません (\"x\")"},
      {kN3, n3_header + "1,1994-10-07,191,119800,-5,79800,19900,11900\n",
       "2 行目: box が 0 から 100,000,000 円までの金額ではありません (\"-5\")"},
      {kN3, n3_header + "1,1994-10-07,191,119800,39900,79800,19900,1.5\n",
       "2 行目: mini が 0 から 100,000,000 円までの金額ではありません (\"1.5\")"},
      {kN3, n3_header + "1,1994-13-07,191,119800,39900,79800,19900,11900\n",
       "2 行目: date が YYYY-MM-DD の日付ではありません (\"1994-13-07\")"},
      {kN3, n3_header + "1,1994-10-07,91,119800,39900,79800,19900,11900\n",
       "2 行目: number が 3 桁の数字ではありません (\"91\")"},
      {kN3, n3_header + "1,1994-10-07,,119800,39900,79800,19900,11900\n",
       "2 行目: number がありません"},
      {kN4, shipped_n3, "2 行目: number が 4 桁の数字ではありません (\"191\")"},
      {kN3, ShippedResultsCsv(kN4), "1 行目: mini_payout (または mini) の列がありません"},
      {kN3, source_header + "1,1994-10-07,191,1,9,2,119800,39900,79800,19900,11900\r\n",
       "2 行目: winning_number (191) と digit1-digit3 (192) が合いません"},
      {kN3, source_header + "1,1994-10-07,91,1,9,1,119800,39900,79800,19900,11900\r\n",
       "2 行目: winning_number (91) と digit1-digit3 (191) が合いません"},
      {kN3, source_header + "1,1994-10-07,191,1,10,1,119800,39900,79800,19900,11900\r\n",
       "2 行目: digit2 が 0 から 9 の数字ではありません (\"10\")"},
      {kN3,
       "\xEF\xBB\xBF" + source_header +
           "1,1994-10-07,191,1,9,1,119800,39900,79800,19900,11900\r\n" + "\r\n" +
           "1,1994-10-14,988,9,8,8,333500,111100,222300,55500,33300\r\n",
       "4 行目: draw_no (1) が前の回 (1) より大きくありません"},
      // CSV headers.
      {kN3, "draw,date,straight,box,set_straight,set_box,mini\n",
       "1 行目: winning_number (または number) の列がありません"},
      {kN3, "draw_no,winning_number,digit1,digit2,straight,box,set_straight,set_box,mini\n",
       "1 行目: digit3 の列がありません"},
      {kN3, "draw,date,number,straight,box,set_straight,set_box,mini,Draw\n",
       "1 行目: 列 draw が二つあります"},
  };
  // The output starts with one draw in it, so an empty vector afterwards shows that a refusal
  // clears any earlier content instead of leaving stale draws.
  for (const Case& c : cases) {
    std::vector<SourceDraw> draws = {Draw(1, "", "111")};
    const Status read = ParseDataSet(c.body, c.game, &draws);
    EXPECT_FALSE(read.ok()) << c.message;
    // Every refusal in the table, whether from bad JSON, bad CSV or an out-of-range value, is
    // reported as kInvalid.
    EXPECT_EQ(read.kind(), ErrorKind::kInvalid) << c.message;
    EXPECT_EQ(read.message(), c.message);
    EXPECT_TRUE(draws.empty()) << c.message;
  }
}

// The version document is a single JSON object whose top-level latest_draw_no is taken over
// draw_no when both are present (7054 and 7055 give 7055); a latest_draw_no nested in another
// object is not read, so 99999 wins over meta's 1. A present but non-number latest_draw_no is
// refused, not skipped in favour of draw_no.
TEST(DataSetTest, VersionDocument) {
  struct Case {
    std::string body;
    // Checked only when message is empty.
    int latest;           // when read
    // An empty message means the case must be read, not refused.
    std::string message;  // when refused
  } cases[] = {
      {R"({"latest_draw_no":7054,"updated_at":"2026-08-21T20:00:00+09:00"})", 7054, ""},
      {R"({"draw_no":7054,"draw_date":"2026-08-21"})", 7054, ""},
      {R"({"draw_no":7054,"latest_draw_no":7055})", 7055, ""},
      {R"({"meta":{"latest_draw_no":1},"latest_draw_no":99999})", 99999, ""},
      {"\xEF\xBB\xBF {\"latest_draw_no\":1}\r\n", 1, ""},
      {R"({"latest_draw_no":"7054"})", 0, "版の情報: latest_draw_no が数ではありません (\"7054\")"},
      {R"({"latest_draw_no":null,"draw_no":7054})", 0,
       "版の情報: latest_draw_no が数ではありません (null)"},
      {R"({"latest_draw_no":7054.0})", 0, "版の情報: latest_draw_no が整数ではありません (7054.0)"},
      {R"({"draw_no":0})", 0, "版の情報: draw_no が 1 から 99999 までの回号ではありません (0)"},
      {R"({"latest":7054})", 0, "版の情報に latest_draw_no (または draw_no) がありません"},
      {R"([{"draw_no":7054}])", 0, "版の情報ではありません (JSON のオブジェクトではありません)"},
      {R"({"latest_draw_no":70)", 0, "JSON として読めません: 途中で終わっています"},
      {"<html>", 0, "JSON として読めません: 1 行目 (1 バイト目) に誤りがあります"},
      {" \n", 0, "版の情報ではありません (中身がありません)"},
  };
  for (const Case& c : cases) {
    // Starts at -1, a value no accepted document produces, so a refusal can be shown to leave the
    // output untouched.
    int latest = -1;
    const Status read = ParseVersionDocument(c.body, &latest);
    // Successful cases check the number read; refused ones check the message and that latest kept
    // its starting value.
    if (c.message.empty()) {
      EXPECT_TRUE(read.ok()) << c.body << ": " << read.message();
      EXPECT_EQ(latest, c.latest) << c.body;
    } else {
      // Only the message is compared here; the error kind is not checked for version documents.
      EXPECT_EQ(read.message(), c.message) << c.body;
      EXPECT_EQ(latest, -1) << c.body;
    }
  }
}

}  // namespace
}  // namespace kav34
