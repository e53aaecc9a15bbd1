/*
 * DrawColumn keeps its texts back to back in one owned buffer of capacity_ bytes, used_ of them
 * filled; ends_[k] is where entry k ends, so it spans ends_[k-1] (0 for entry 0) to ends_[k]. Set
 * shifts the later bytes in place, resize and clear only move offsets, and Grow reallocates.
 */
#include "core/draw_column.h"

#include <algorithm>
#include <stdexcept>

namespace kav34 {

DrawColumn::DrawColumn(std::initializer_list<std::string_view> texts) {
  for (std::string_view text : texts) push_back(text);
}

DrawColumn::DrawColumn(const std::vector<std::string>& texts) {
  ends_.reserve(texts.size());
  for (const std::string& text : texts) push_back(text);
}

DrawColumn::DrawColumn(const DrawColumn& other) { *this = other; }

DrawColumn& DrawColumn::operator=(const DrawColumn& other) {
  if (this == &other) return *this;
  clear();
  // Reserving after clear means Grow copies no old bytes, since used_ is already 0.
  reserve(other.ends_.size(), other.used_);
  if (other.used_ != 0) std::memcpy(bytes_.get(), other.bytes_.get(), other.used_);
  used_ = other.used_;
  ends_ = other.ends_;
  return *this;
}

bool DrawColumn::operator==(const DrawColumn& other) const {
  // Equal offsets plus equal filled bytes mean equal entries; spare capacity is ignored.
  return ends_ == other.ends_ &&
         std::string_view(bytes_.get(), used_) == std::string_view(other.bytes_.get(), other.used_);
}

const std::string_view DrawColumn::at(size_t k) const {
  if (k >= ends_.size()) throw std::out_of_range("DrawColumn::at");
  return (*this)[k];
}

void DrawColumn::Set(size_t k, std::string_view text) {
  if (k >= ends_.size()) throw std::out_of_range("DrawColumn::Set");
  const size_t start = k == 0 ? 0 : ends_[k - 1];
  const size_t old_size = ends_[k] - start;
  if (text.size() > old_size) Grow(used_ + text.size() - old_size);
  // The texts after entry k move to their new place, then their ends by as
  // much. New draws are set at the end, where nothing follows but empty
  // entries.
  char* const at = bytes_.get() + start;
  std::memmove(at + text.size(), at + old_size, used_ - start - old_size);
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  used_ = used_ - old_size + text.size();
  // Unsigned wrap makes shrinking work: old size 5 and new 3 give 2^32-2, and adding that to each
  // later end subtracts 2.
  const uint32_t grown = static_cast<uint32_t>(text.size() - old_size);  // wraps when smaller
  if (grown != 0) {
    for (size_t j = k; j < ends_.size(); ++j) ends_[j] += grown;
  }
}

void DrawColumn::resize(size_t entries) {
  if (entries < ends_.size()) {
    ends_.resize(entries);
    // The dropped entries' bytes are abandoned: the last kept end becomes the fill mark.
    used_ = entries == 0 ? 0 : ends_.back();
  } else {
    // New entries are empty, each ending at used_.
    ends_.resize(entries, static_cast<uint32_t>(used_));
  }
}

void DrawColumn::clear() {
  used_ = 0;
  ends_.clear();
}

void DrawColumn::assign(size_t entries, std::string_view text) {
  clear();
  reserve(entries, entries * text.size());
  for (size_t k = 0; k < entries; ++k) push_back(text);
}

void DrawColumn::reserve(size_t entries, size_t bytes) {
  ends_.reserve(entries);
  if (bytes > capacity_) Grow(bytes);
}

void DrawColumn::Grow(size_t bytes) {
  // Offsets in ends_ are 32-bit, so the buffer may not exceed UINT32_MAX bytes.
  if (bytes > UINT32_MAX) throw std::length_error("DrawColumn");
  if (bytes <= capacity_) return;
  // Growing to at least double keeps a run of small growths from reallocating every time.
  const size_t capacity = std::min<size_t>(std::max(bytes, 2 * capacity_), UINT32_MAX);
  std::unique_ptr<char[]> grown(new char[capacity]);
  if (used_ != 0) std::memcpy(grown.get(), bytes_.get(), used_);
  bytes_ = std::move(grown);
  capacity_ = capacity;
}

}  // namespace kav34
