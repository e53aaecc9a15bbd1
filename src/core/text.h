// Text and number helpers. Texts are UTF-8 in memory; every length and
// position here counts characters (code points), never bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kav34 {

// Number of characters.
int Len(std::string_view text);
// The first n characters (all of them when n exceeds the length).
std::string Left(std::string_view text, int n);
// The last n characters.
std::string Right(std::string_view text, int n);
// Characters from position start (1-based) on; n < 0 means to the end.
std::string Mid(std::string_view text, int start, int n = -1);

// The decimal number at the start of the text, leading blanks skipped and an
// optional sign allowed; 0 when the text does not start with a number.
// "12*" gives 12, "" gives 0. Saturates at the int limits.
int NumericValue(std::string_view text);

// Plain decimal digits, with a minus sign for negatives.
std::string DecimalText(long long n);

// 1234567 as "1,234,567"; negative amounts keep their sign.
std::string Yen(long long yen);

// True when the text has exactly n characters, each "0" to "9" (a winning
// number of a game with n digits).
bool IsDigitText(std::string_view text, int n);

// The different orders of the characters of `number`: 6 for 123, 3 for 112,
// 1 for 555 (a bought number's box orders).
int DigitOrders(std::string_view number);

// `value` with `decimals` digits after the point ("12.35").
std::string FixedText(double value, int decimals);

// A p-value as shown: "0.0123" from 0.0001 up, "3.4e-07" below, "< 1e-300"
// where it underflows to 0.
std::string PValueText(double p);

// A calendar date "YYYY-MM-DD" (year 1900-2999, a day its month has) as
// YYYYMMDD; 0 for any other text.
int ParseIsoDate(std::string_view text);
// YYYYMMDD as "YYYY-MM-DD".
std::string IsoDateText(int date);

// The settings count form: one blank followed by the digits for numbers that
// are not negative (12 gives " 12"); negatives keep their sign instead.
std::string CountForm(long long n);

// Renders a number by a display pattern: "0" shows a digit or 0, "#" shows a
// digit or nothing, positions align at the right, surplus digits are all
// shown, and a "," between positions groups the whole number by thousands.
// Any other pattern character is printed as it stands.
std::string FormatPattern(long long n, std::string_view pattern);
// The same for a text holding digits taken as its number ("045" is 45). A
// text that is not a number is returned unchanged.
std::string FormatPattern(std::string_view number_text, std::string_view pattern);

// One character as UTF-8, and a text as its characters.
std::string Utf8(char32_t ch);
std::u32string CodePoints(std::string_view text);

// True when the text is non-empty and holds only the ASCII digits 0-9.
bool IsAsciiDigits(std::string_view text);

}  // namespace kav34
