// Helpers shared by the core tests: a scratch root folder and raw file access.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services.h"
#include "core/state.h"

namespace kav34::testing {

// A fresh folder, removed with everything in it when the object goes.
class TempRoot {
 public:
  TempRoot();
  ~TempRoot();
  TempRoot(const TempRoot&) = delete;
  TempRoot& operator=(const TempRoot&) = delete;
  const std::string& path() const { return path_; }
  // The mapped plain data folder and install-copy folder, with trailing '/'.
  std::string DataDir() const { return path_ + "/Program Files/KAV34/"; }
  std::string CopiesDir() const { return path_ + "/Program Files/KAVTMP/"; }

 private:
  std::string path_;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);  // creates folders
// UTF-8 to code page 932 bytes (the test fails on an unmappable text).
std::string Sjis(const std::string& utf8);

// File images as a Windows installation writes them.
std::string SettingsBytes(const std::vector<std::string>& lines);  // 20 lines, padded
std::string LayoutBytes(int slots, int top, int left);
// count records; draw k gets a number derived from k and digits.
std::string HistoryBytes(int count, int digits);

// A complete data folder: settings with the given counts, both layouts and
// both histories.
void MakeDataFolder(const std::string& data_dir, int n3_count, int n4_count);

class FakeLauncher : public ProgramLauncher {
 public:
  bool Start(const std::string& path) override {
    started.push_back(path);
    return true;
  }
  std::vector<std::string> started;
};

// A fresh root and the shared state after start-up over it (Start()), on
// a disk without flushes.
class StartUpFixture : public ::testing::Test {
 protected:
  void Start();
  std::string Data(const char* name) const { return root.DataDir() + name; }

  TempRoot root;
  FakeLauncher launcher;
  SharedState s;
};

}  // namespace kav34::testing
