/*
 * Helpers shared by the fuzz targets: a scratch folder per process made on first use, plain writes
 * and reads of files in it, a UTF-8 validator that does not use the program's own, a line
 * splitter, and the failure hook behind FUZZ_CHECK. WriteDataFile and ReadDataFile both go through
 * DataDir, so the folder exists before the first file is placed in it.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "core/fileops.h"

namespace kav34::fuzz {
namespace {

class ScratchFolder {
 public:
  ScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/kav34-fuzz-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so pattern becomes the real path; a failure aborts,
    // since no target can run without the folder.
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    path_ = pattern + "/";
  }
  ~ScratchFolder() {
    (void)DeleteRegularFilesIn(RealFiles(), path_);  // best effort at exit
    // rmdir removes only an empty directory, which is why the files are deleted first.
    rmdir(path_.c_str());
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

const std::string& DataDir() {
  // Built on the first call and destroyed at exit, so every target run in a process shares one
  // folder.
  static const ScratchFolder folder;
  return folder.path();
}

void WriteDataFile(const std::string& name, std::string_view bytes) {
  // A new file instead of a truncated one: ext4 flushes a file that was
  // truncated and rewritten when it is closed, and every run would wait.
  const std::string path = DataDir() + name;
  unlink(path.c_str());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // The check comes after close, so a failed flush at close also counts as a failure.
  FUZZ_CHECK(out.good());
}

std::string ReadDataFile(const std::string& name) {
  std::ifstream in(DataDir() + name, std::ios::binary);
  FUZZ_CHECK(in.good());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool IsStrictUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    size_t extra;
    char32_t ch;
    // C0, C1 and F5 to FF fall into the last branch, which rejects two-byte overlong forms and
    // bytes that can never start a sequence.
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      ch = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      ch = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      ch = c & 0x07;
    } else {
      return false;
    }
    // Fails when fewer than extra bytes follow the lead: for "\xE2\x82" at i 0, 2 <= 2 gives
    // false.
    if (text.size() - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) return false;
      ch = (ch << 6) | (byte(i + k) & 0x3F);
    }
    // E0 80 80 builds 0, below 0x800, so it is overlong; F4 90 80 80 exceeds 0x10FFFF; ED A0 80 is
    // a surrogate.
    if ((extra == 2 && ch < 0x800) || (extra == 3 && ch < 0x10000) || ch > 0x10FFFF ||
        (ch >= 0xD800 && ch <= 0xDFFF)) {
      return false;
    }
    i += extra + 1;
  }
  return true;
}

// "a\r\nb\rc" gives "a" and "b", plus "c" unless complete_only. Empty lines between line ends are
// kept.
std::vector<std::string> LinesOf(std::string_view text, bool complete_only) {
  std::vector<std::string> lines;
  std::string current;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(current);
      current.clear();
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current += text[i];
    }
  }
  // A text that ends with a line end leaves current empty, so no extra empty line is added.
  if (!complete_only && !current.empty()) lines.push_back(current);
  return lines;
}

void Fail(const char* file, int line, const char* condition) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
  std::abort();
}

}  // namespace kav34::fuzz
