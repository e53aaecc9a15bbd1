/*
 * Slices UTF-8 text by characters and parses and formats numbers, yen amounts, p-values, dates and
 * display patterns. Characters are found by skipping continuation bytes, so Len, Left, Right and
 * Mid, all via ByteOffset, never split a multi-byte character. Blanks mean spaces and tabs only.
 * Both FormatPattern overloads reduce their input to a sign and an unsigned digit string for
 * FormatDigits.
 */
#include "core/text.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace kav34 {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offset of character index `chars` (0-based), or text.size() past the end.
size_t ByteOffset(std::string_view text, int chars) {
  // Each step passes one lead byte and its continuation bytes: "a" plus a two-byte character gives
  // 1 for chars 1 and 3 for chars 2; a count past the end stops at text.size().
  size_t i = 0;
  while (i < text.size() && chars > 0) {
    ++i;
    while (i < text.size() && IsContinuationByte(text[i])) ++i;
    --chars;
  }
  return i;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

int Len(std::string_view text) {
  int n = 0;
  for (char c : text) {
    if (!IsContinuationByte(c)) ++n;
  }
  return n;
}

std::string Left(std::string_view text, int n) {
  if (n <= 0) return "";
  return std::string(text.substr(0, ByteOffset(text, n)));
}

std::string Right(std::string_view text, int n) {
  if (n <= 0) return "";
  int len = Len(text);
  if (n >= len) return std::string(text);
  return std::string(text.substr(ByteOffset(text, len - n)));
}

std::string Mid(std::string_view text, int start, int n) {
  if (start < 1) start = 1;
  // A start past the end gives an empty result; n counts from start, so Mid("abcdef", 2, 3) is
  // "bcd".
  size_t from = ByteOffset(text, start - 1);
  if (n < 0) return std::string(text.substr(from));
  size_t to = from + ByteOffset(text.substr(from), n);
  return std::string(text.substr(from, to - from));
}

int NumericValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Digits stop adding past INT_MAX + 1, so long runs cannot overflow, yet "-2147483648" still
    // lands exactly on INT_MIN.
    if (value <= static_cast<long long>(INT_MAX) + 1) value = value * 10 + (text[i] - '0');
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

std::string DecimalText(long long n) { return std::to_string(n); }

std::string Yen(long long yen) {
  const std::string digits = std::to_string(yen < 0 ? -yen : yen);
  std::string text = yen < 0 ? "-" : "";
  for (size_t k = 0; k < digits.size(); ++k) {
    // A comma precedes digit k when the digits from k on are a multiple of three: for 1234567,
    // before k = 1 and k = 4.
    if (k > 0 && (digits.size() - k) % 3 == 0) text += ',';
    text += digits[k];
  }
  return text;
}

int DigitOrders(std::string_view number) {
  // n! over the factorial of each character's count, a character at a time
  // (numbers are a few characters long).
  int orders = 1;
  for (size_t k = 0; k < number.size(); ++k) {
    // Each step stays exact: 112 goes 1, 1*2/2 = 1, 1*3/1 = 3.
    orders *= static_cast<int>(k) + 1;
    orders /= static_cast<int>(std::count(number.begin(), number.begin() + k + 1, number[k]));
  }
  return orders;
}

std::string FixedText(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string PValueText(double p) {
  if (p <= 0) return "< 1e-300";
  char text[32];
  std::snprintf(text, sizeof text, p < 0.0001 ? "%.1e" : "%.4f", p);
  return text;
}

std::string CountForm(long long n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }

std::string Utf8(char32_t ch) {
  std::string out;
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
  return out;
}

std::u32string CodePoints(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte fixes how many continuation bytes follow and keeps its own payload bits; each
    // continuation adds six bits, and a sequence cut short by the end keeps the bits read so far.
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t ch = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    ++i;
    for (int k = 0; k < extra && i < text.size(); ++k, ++i) {
      ch = (ch << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    }
    out.push_back(ch);
  }
  return out;
}

bool IsAsciiDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

namespace {

// Formats the digit string of a non-negative number ("" for zero).
std::string FormatDigits(std::string_view digits, std::string_view pattern) {
  bool grouped = false;
  int positions = 0;
  for (char c : pattern) {
    if (c == '0' || c == '#') ++positions;
  }
  // Walk the pattern from the right, filling positions from the number's
  // last digit; the leftmost position also takes every surplus digit.
  std::string out;
  int next_digit = static_cast<int>(digits.size()) - 1;
  int seen_positions = 0;
  int digit_part_begin = -1;  // index in `out` (reversed) where digits start
  int digit_part_end = -1;
  for (int i = static_cast<int>(pattern.size()) - 1; i >= 0; --i) {
    char c = pattern[i];
    if (c == '0' || c == '#') {
      if (digit_part_begin < 0) digit_part_begin = static_cast<int>(out.size());
      ++seen_positions;
      if (next_digit >= 0) {
        // out is built reversed; a '0' place with no digit left prints 0 and '#' nothing, so 5
        // under "000" is "005".
        out.push_back(digits[next_digit--]);
      } else if (c == '0') {
        out.push_back('0');
      }
      if (seen_positions == positions) {
        while (next_digit >= 0) out.push_back(digits[next_digit--]);
        digit_part_end = static_cast<int>(out.size());
      }
    } else if (c == ',' && seen_positions > 0 && seen_positions < positions) {
      grouped = true;
    } else {
      out.push_back(c);
    }
  }
  // With no places the pattern is followed by the bare digits; a zero prints just the pattern.
  if (positions == 0) {
    std::string result(out.rbegin(), out.rend());
    return result + std::string(digits);
  }
  // Grouping ignores where the comma stood: 1234567 under "#,##0" fills 7654321, groups to
  // 765,432,1 and reverses to "1,234,567".
  if (grouped) {
    std::string part = out.substr(digit_part_begin, digit_part_end - digit_part_begin);
    std::string with_commas;
    for (size_t k = 0; k < part.size(); ++k) {
      if (k > 0 && k % 3 == 0) with_commas.push_back(',');
      with_commas.push_back(part[k]);
    }
    out = out.substr(0, digit_part_begin) + with_commas + out.substr(digit_part_end);
  }
  return std::string(out.rbegin(), out.rend());
}

}  // namespace

std::string FormatPattern(long long n, std::string_view pattern) {
  bool negative = n < 0;
  unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  std::string digits = magnitude == 0 ? "" : std::to_string(magnitude);
  std::string body = FormatDigits(digits, pattern);
  return negative ? "-" + body : body;
}

std::string FormatPattern(std::string_view number_text, std::string_view pattern) {
  size_t b = 0, e = number_text.size();
  while (b < e && IsBlank(number_text[b])) ++b;
  while (e > b && IsBlank(number_text[e - 1])) --e;
  std::string_view core = number_text.substr(b, e - b);
  bool negative = !core.empty() && core[0] == '-';
  std::string_view digits = negative ? core.substr(1) : core;
  // Only a leading minus is taken, and a text that fails comes back untrimmed.
  if (!IsAsciiDigits(digits)) return std::string(number_text);
  size_t first = digits.find_first_not_of('0');
  // An all-zero text becomes empty like integer zero, so "-0" loses its sign.
  digits = first == std::string_view::npos ? std::string_view() : digits.substr(first);
  std::string body = FormatDigits(digits, pattern);
  return negative && !digits.empty() ? "-" + body : body;
}

bool IsDigitText(std::string_view text, int n) { return Len(text) == n && IsAsciiDigits(text); }

int ParseIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return 0;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[i] < '0' || text[i] > '9') return 0;
  }
  auto number = [&](size_t at, size_t n) { return NumericValue(text.substr(at, n)); };
  const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
  if (year < 1900 || year > 2999 || month < 1 || month > 12 || day < 1) return 0;
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // 2100-02-29 gives 0 (divisible by 100, not 400); 2000-02-29 gives 20000229.
  if (day > kDays[month - 1] || (month == 2 && day == 29 && !leap)) return 0;
  return year * 10000 + month * 100 + day;
}

std::string IsoDateText(int date) {
  char text[16];
  // Nothing is checked: 0 prints as "0000-00-00".
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000 % 10000, date / 100 % 100,
                date % 100);
  return text;
}

}  // namespace kav34
