// One column of a draw history – the winning numbers or the payouts – as
// texts by entry. The texts lie end to end in one buffer with the end of
// each in a second array: ten thousand draws take about 90 KB instead of
// the 320 KB of as many std::string objects, and loading a history fills
// two buffers instead of touching every string object's memory.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kav34 {

class DrawColumn {
 public:
  DrawColumn() = default;
  DrawColumn(std::initializer_list<std::string_view> texts);
  // Tests and tools build columns from lists of strings.
  DrawColumn(const std::vector<std::string>& texts);  // NOLINT(google-explicit-constructor)
  DrawColumn(const DrawColumn& other);
  DrawColumn& operator=(const DrawColumn& other);
  DrawColumn(DrawColumn&&) noexcept = default;
  DrawColumn& operator=(DrawColumn&&) noexcept = default;

  size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }

  // The text of entry k; valid until the column changes. Const, so that
  // `column[k] = text` does not compile (it would change a copy): Set does.
  const std::string_view operator[](size_t k) const {
    const uint32_t start = k == 0 ? 0 : ends_[k - 1];
    return std::string_view(bytes_.get() + start, ends_[k] - start);
  }
  // As [], but throws std::out_of_range past the end.
  const std::string_view at(size_t k) const;

  // Replaces the text of entry k (k < size()).
  void Set(size_t k, std::string_view text);
  void push_back(std::string_view text) {
    // Inline and without a library call but the copy: a history is
    // twenty thousand texts of a few bytes.
    if (capacity_ - used_ < text.size()) Grow(used_ + text.size());
    if (!text.empty()) std::memcpy(bytes_.get() + used_, text.data(), text.size());
    used_ += text.size();
    ends_.push_back(static_cast<uint32_t>(used_));
  }
  // Grows with empty entries or drops entries from the end.
  void resize(size_t entries);
  void clear();
  // `entries` entries of one text.
  void assign(size_t entries, std::string_view text);
  // Room for `entries` entries with `bytes` bytes of text in all.
  void reserve(size_t entries, size_t bytes);

  bool operator==(const DrawColumn& other) const;

 private:
  // Room for at least `bytes` bytes of text (the ends are 32-bit: a column
  // never holds 4 GiB); new room is left as it is until written.
  void Grow(size_t bytes);

  std::unique_ptr<char[]> bytes_;
  size_t used_ = 0;
  size_t capacity_ = 0;
  std::vector<uint32_t> ends_;
};

}  // namespace kav34
