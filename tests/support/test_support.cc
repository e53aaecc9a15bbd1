/*
 * Makes scratch folders and the file images tests write into them. Each image is built from
 * CRLF-ended lines, and only the settings image goes through the code page 932 conversion.
 * MakeDataFolder writes all five files, with the settings counts and the history lengths taken
 * from the same arguments.
 */
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/cp932.h"
#include "core/startup.h"
#include "core/text.h"
#include "support/file_systems.h"

namespace kav34::testing {

TempRoot::TempRoot() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kav34-test-XXXXXX").string();
  // mkdtemp rewrites the XXXXXX in place, so it needs the string's own writable buffer; a null
  // result means no folder was made.
  char* made = mkdtemp(pattern.data());
  if (made == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = made;
}

TempRoot::~TempRoot() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string Sjis(const std::string& utf8) {
  ConversionResult r = Utf8ToCp932(utf8);
  EXPECT_TRUE(r.ok) << utf8;
  return r.text;
}

std::string SettingsBytes(const std::vector<std::string>& lines) {
  std::string out;
  // Always exactly 20 lines: missing lines become "" and any beyond the twentieth are dropped.
  for (int k = 0; k < 20; ++k) {
    out += "\"" + (k < static_cast<int>(lines.size()) ? lines[k] : std::string()) + "\"\r\n";
  }
  return Sjis(out);
}

std::string LayoutBytes(int slots, int top, int left) {
  std::string out;
  for (int k = 1; k <= slots; ++k) {
    out += std::to_string(top + k) + "," + std::to_string(left + k) + "\r\n";
  }
  return out;
}

std::string HistoryBytes(int count, int digits) {
  std::string out;
  for (int k = 1; k <= count; ++k) {
    // Example for digits 3: k=1 gives 7919 % 1000 = 919, and k=2 gives 15838 % 1000 = 838; the
    // line after pads short numbers with zeros, and the draw field for k=1 is "100100".
    std::string number = std::to_string(k * 7919 % (digits == 3 ? 1000 : 10000));
    number = std::string(digits - number.size(), '0') + number;
    out += "\"" + number + "\",\"" + std::to_string(1000 + k) + "00\"\r\n";
  }
  return out;
}

void MakeDataFolder(const std::string& data_dir, int n3_count, int n4_count) {
  WriteBytes(data_dir + "WKAVPW.DAT",
             SettingsBytes({"", "", "", "Ver", "10", "10", CountForm(n3_count), CountForm(n4_count),
                            "111000", "111000"}));
  WriteBytes(data_dir + "WKAVAD3.DAT", LayoutBytes(100, 0, 0));
  WriteBytes(data_dir + "WKAVAD4.DAT", LayoutBytes(100, 1000, 1000));
  WriteBytes(data_dir + "WKAVD3.DAT", HistoryBytes(n3_count, 3));
  WriteBytes(data_dir + "WKAVD4.DAT", HistoryBytes(n4_count, 4));
}

void StartUpFixture::Start() {
  // Resetting the state first keeps a second Start in the same test from seeing the earlier run.
  s = SharedState();
  s.Folder.RootDir = root.path();
  s.Folder.Files = &NoSync();
  RunStartUp(s, launcher);
}

}  // namespace kav34::testing
