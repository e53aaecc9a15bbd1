// Conversion between code page 932 (Shift-JIS as Windows writes it) on disk
// and UTF-8 in memory. Nothing is ever replaced silently: a byte sequence or
// character that has no counterpart is an error.
#pragma once

#include <string>
#include <string_view>

namespace kav34 {

struct ConversionResult {
  bool ok = true;
  std::string text;         // converted text (up to the failure when !ok)
  size_t error_offset = 0;  // byte offset in the input of the first bad sequence
};

// True when every byte is ASCII: code page 932 keeps those as they are.
bool IsAscii(std::string_view text);

ConversionResult Cp932ToUtf8(std::string_view bytes);
ConversionResult Utf8ToCp932(std::string_view text);

}  // namespace kav34
