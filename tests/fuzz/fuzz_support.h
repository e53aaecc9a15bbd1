// What the fuzz targets share: the input as bytes, a private data folder for
// the readers that take their file from there, and a check that turns a
// broken property into a crash libFuzzer reports with the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/state.h"

namespace kav34::fuzz {

inline std::string_view Bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The game an input is read for: Numbers4 for an odd size, Numbers3 for an
// even one, so both games are covered without spending input bytes (and
// changing the file format) on the choice.
inline GameKind GameOf(size_t size) {
  return size % 2 != 0 ? GameKind::Numbers4 : GameKind::Numbers3;
}

// A folder of this process's own under $TMPDIR (made on first use, removed at
// exit), with a trailing '/', to serve as DataFolder::DataDir.
const std::string& DataDir();

// Replaces DataDir()/name with bytes. A plain write: the program's atomic
// write flushes to disk, which would make every run wait for it.
void WriteDataFile(const std::string& name, std::string_view bytes);
std::string ReadDataFile(const std::string& name);

// Well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate, nothing above U+10FFFF. Written apart from the program's own
// UTF-8 handling so it can judge it.
bool IsStrictUtf8(std::string_view text);

// Lines of decoded text as the data files define them: ended by CR LF, LF
// or a lone CR. `complete_only` drops a last line that has no line end.
std::vector<std::string> LinesOf(std::string_view text, bool complete_only);

[[noreturn]] void Fail(const char* file, int line, const char* condition);

}  // namespace kav34::fuzz

#define FUZZ_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : ::kav34::fuzz::Fail(__FILE__, __LINE__, #condition))
