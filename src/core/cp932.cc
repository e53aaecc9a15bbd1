#include "core/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace kav34 {
namespace {

ConversionResult Convert(std::string_view input, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  }
  ConversionResult result;
  std::string& out = result.text;
  out.resize(input.size() * 2 + 16);
  char* in_ptr = const_cast<char*>(input.data());
  size_t in_left = input.size();
  size_t produced = 0;
  while (in_left > 0) {
    char* out_ptr = out.data() + produced;
    size_t out_left = out.size() - produced;
    size_t rc = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    produced = out.size() - out_left;
    if (rc == static_cast<size_t>(-1)) {
      if (errno == E2BIG) {
        out.resize(out.size() * 2);
        continue;
      }
      // EILSEQ or EINVAL (a sequence cut off at the end): both are bad input.
      result.ok = false;
      result.error_offset = input.size() - in_left;
      break;
    }
  }
  out.resize(produced);
  iconv_close(cd);
  return result;
}

}  // namespace

// Code page 932 keeps every ASCII byte as it is (0x5C stays the backslash,
// 0x7E the tilde), so plain ASCII text, such as a whole draw history, needs
// no conversion at all.
bool IsAscii(std::string_view text) {
  // Eight bytes at a time: a history file is tens of kilobytes.
  const char* p = text.data();
  size_t left = text.size();
  uint64_t high = 0;
  for (; left >= 8; p += 8, left -= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    high |= word;
  }
  for (; left > 0; ++p, --left) high |= static_cast<unsigned char>(*p);
  return (high & 0x8080808080808080ULL) == 0;
}

ConversionResult Cp932ToUtf8(std::string_view bytes) {
  if (IsAscii(bytes)) return ConversionResult{true, std::string(bytes), 0};
  return Convert(bytes, "UTF-8", "CP932");
}

ConversionResult Utf8ToCp932(std::string_view text) {
  if (IsAscii(text)) return ConversionResult{true, std::string(text), 0};
  return Convert(text, "CP932", "UTF-8");
}

}  // namespace kav34
