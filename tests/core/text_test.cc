/*
 * Checks the string helpers that count characters rather than bytes, the parsing of a leading
 * number, conversion of ISO dates, count and pattern formatting, and CSV quoting, each against a
 * table of inputs and expected results.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/csv.h"

namespace kav34 {
namespace {

// Positions passed to Mid start at 1; a start past the end gives an empty string, and a length
// running past the end is cut short.
TEST(TextTest, LengthsAndSlicesCountCharactersNotBytes) {
  EXPECT_EQ(Len("１２３"), 3);
  EXPECT_EQ(Len(""), 0);
  EXPECT_EQ(Left("当選番号", 2), "当選");
  EXPECT_EQ(Left("abc", 10), "abc");
  EXPECT_EQ(Left("abc", 0), "");
  EXPECT_EQ(Right("当選番号", 2), "番号");
  EXPECT_EQ(Right("abc", 5), "abc");
  EXPECT_EQ(Mid("111000", 2, 1), "1");
  EXPECT_EQ(Mid("検索範囲 1 ～ 9", 6), "1 ～ 9");
  EXPECT_EQ(Mid("ab", 3, 1), "");
  EXPECT_EQ(Mid("１２３", 2, 5), "２３");
}

// Blanks before the number and a sign are accepted, and reading stops at the first non-digit.
// Full-width digits give 0, and values beyond the int range are clamped to INT_MAX or INT_MIN.
TEST(TextTest, NumericValueTakesTheLeadingNumber) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {
      {"12*", 12},
      {"", 0},
      {" 6012", 6012},
      {"abc", 0},
      {"-60", -60},
      {"  7 8", 7},
      {"0045", 45},
      {"+3", 3},
      {"１２", 0},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(NumericValue(c.text), c.value) << c.text;
}

// Dates need four, two and two ASCII digits joined by hyphens and must be real days: 2000-02-29 is
// valid, 1900-02-29 is not. Invalid input gives 0, and valid dates turn back into the same text.
TEST(TextTest, IsoDatesAreCalendarDays) {
  struct Case {
    const char* text;
    int date;
  } cases[] = {{"1994-10-07", 19941007}, {"2024-02-29", 20240229}, {"2000-02-29", 20000229},
               {"1900-02-29", 0},        {"2026-02-29", 0},        {"2026-04-31", 0},
               {"2026-13-01", 0},        {"2026-00-10", 0},        {"26-10-07", 0},
               {"2026/10/07", 0},        {"2026-1-07", 0},         {"", 0},
               {"２０２６-10-07", 0},    {"2026-10-0a", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(ParseIsoDate(c.text), c.date) << c.text;
    if (c.date != 0) {
      EXPECT_EQ(IsoDateText(c.date), c.text);
    }
  }
}

TEST(TextTest, CountFormPutsOneBlankBeforeNonNegativeNumbers) {
  EXPECT_EQ(CountForm(12), " 12");
  EXPECT_EQ(CountForm(0), " 0");
  EXPECT_EQ(CountForm(-5), "-5");
  EXPECT_EQ(DecimalText(-5), "-5");
}

// A 0 forces a digit and a # shows one only when needed, so 0 with #### is empty. Commas group
// every three digits and repeat for longer numbers, as in 123,456,789, while zero places pad, as
// in 00,123. The minus sign comes before the padding.
TEST(TextTest, FormatPatternCoversEveryPatternInUse) {
  struct Case {
    long long n;
    const char* pattern;
    const char* shown;
  } cases[] = {
      {0, "0#", "0"},
      {0, "00#", "00"},
      {5, "0#", "05"},
      {12345, "0#", "12345"},
      {45, " 00#", " 045"},
      {6012, " 00#", " 6012"},
      {45, "000#", "0045"},
      {0, "##0", "0"},
      {45, "##0", "45"},
      {7, "###0", "7"},
      {0, "####", ""},
      {1234, "####", "1234"},
      {3, "00", "03"},
      {3, "000", "003"},
      {1234, "0,00#", "1,234"},
      {12300, "00,00#", "12,300"},
      {123400, "000,00#", "123,400"},
      {1234500, "0,000,00#", "1,234,500"},
      {123, "00,00#", "00,123"},
      {123456789, "0,00#", "123,456,789"},
      {-5, "0#", "-05"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatPattern(c.n, c.pattern), c.shown) << c.n << " by '" << c.pattern << "'";
  }
}

// A text of digits, with leading blanks allowed, is formatted as its number; anything else,
// including an empty text, comes back unchanged.
TEST(TextTest, FormatPatternTakesADigitTextAsItsNumber) {
  EXPECT_EQ(FormatPattern("045", "000"), "045");
  EXPECT_EQ(FormatPattern("045", "##0"), "45");
  EXPECT_EQ(FormatPattern("000", "0#"), "0");
  EXPECT_EQ(FormatPattern("123400", "000,00#"), "123,400");
  EXPECT_EQ(FormatPattern(" 6012", "000#"), "6012");
  // Not a number: shown as it stands.
  EXPECT_EQ(FormatPattern("12a00", "0,00#"), "12a00");
  EXPECT_EQ(FormatPattern("", "0#"), "");
}

// A field is quoted only when it holds a comma, a quote, LF or CR, and inner quotes are doubled;
// leading blanks and asterisks stay bare. A record ends with LF alone.
TEST(CsvTest, FieldsAreQuotedOnlyWhenTheyMustBe) {
  struct Case {
    const char* text;
    const char* field;
  } cases[] = {
      {"", ""},
      {"045", "045"},
      {" ボックスＳ", " ボックスＳ"},
      {"* * *", "* * *"},
      {"1,234", "\"1,234\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
  };
  for (const Case& c : cases) EXPECT_EQ(CsvField(c.text), c.field) << c.text;
  EXPECT_EQ(CsvRecord({"7", "", "a,b"}), "7,,\"a,b\"\n");
  EXPECT_EQ(CsvRecord(std::vector<std::string>{""}), "\n");
}

}  // namespace
}  // namespace kav34
