// Data for the benchmarks: full 9999-draw histories in memory and in a data
// folder.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/install.h"
#include "core/state.h"

namespace kav34::bench {

// Both histories filled to draw 9999 by repeating the real results.
inline const SharedState& FullHistories() {
  // Built once, on the first call, by the lambda; every later call returns the same object, and
  // C++ makes that first construction thread-safe.
  static const SharedState state = [] {
    SharedState s;
    for (GameKind game : {GameKind::Numbers3, GameKind::Numbers4}) {
      const ResultList& draws = DefaultResults(game);
      // Capacity for draws 1 to kMaxDraw is ensured before any Set below writes into it.
      EnsureDrawCapacity(s, game, kMaxDraw);
      for (int k = 1; k <= kMaxDraw; ++k) {
        // Draw k takes entry (k - 1) modulo the list size, so the real results repeat in order:
        // with n results, draw n + 1 gets entry 0 again.
        const auto& [number, payout] = draws[static_cast<size_t>(k - 1) % draws.size()];
        s.Game(game).Numbers.Set(k, number);
        s.Game(game).Payouts.Set(k, payout);
      }
      // Count is set only after every draw from 1 to kMaxDraw is filled.
      s.Game(game).Count = kMaxDraw;
      s.Game(game).TenBase = TenBase(kMaxDraw);
    }
    return s;
  }();
  return state;
}

// A data folder with two full histories (draws 1-9999), made once per
// benchmark process and removed at its end.

class Folder {
 public:
  Folder() {
    // mkdtemp replaces the trailing XXXXXX in place, so it needs this writable copy and not a
    // literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "kav34-bench-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    data_ = root_ + "/Program Files/KAV34/";
    std::filesystem::create_directories(data_);
    Write("WKAVD3.DAT", History(3));
    Write("WKAVD4.DAT", History(4));
    std::string settings;
    for (int k = 1; k <= 20; ++k) {
      settings += k == 7 || k == 8    ? "\" 9999\"\r\n"
                  : k == 9 || k == 10 ? "\"111000\"\r\n"
                                      : "\"\"\r\n";
    }
    Write("WKAVPW.DAT", settings);
    std::string layout;
    for (int k = 1; k <= 100; ++k) layout += "0,5780\r\n";
    Write("WKAVAD3.DAT", layout);
    Write("WKAVAD4.DAT", layout);
    Write("WKAVHLP.TXT", "\"help\"\r\n");
  }
  ~Folder() { std::filesystem::remove_all(root_); }
  const std::string& root() const { return root_; }
  const std::string& data() const { return data_; }

  // The function-local static is created on the first call and destroyed at process exit, which
  // removes its tree.
  static Folder& Shared() {
    static Folder folder;
    return folder;
  }

 private:
  static std::string History(int digits) {
    std::string out;
    for (int k = 1; k <= kMaxDraw; ++k) {
      // For example, k = 1 with four digits gives 7919; a shorter result is left-padded with
      // zeros, so 42 becomes "0042".
      std::string number = std::to_string(k * 7919 % (digits == 3 ? 1000 : 10000));
      number = std::string(digits - number.size(), '0') + number;
      out += "\"" + number + "\",\"" + std::to_string(1000 + k % 9000) + "00\"\r\n";
    }
    return out;
  }
  void Write(const char* name, const std::string& bytes) {
    // Binary mode writes the CRLF line ends unchanged.
    std::ofstream(data_ + name, std::ios::binary) << bytes;
  }
  std::string root_, data_;
};

}  // namespace kav34::bench
