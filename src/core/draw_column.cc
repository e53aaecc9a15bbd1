#include "core/draw_column.h"

#include <stdexcept>

namespace kav34 {
DrawColumn::DrawColumn(std::initializer_list<std::string_view> texts) {
  for (std::string_view text : texts) push_back(text);
}

DrawColumn::DrawColumn(const std::vector<std::string>& texts) {
  ends_.reserve(texts.size());
  for (const std::string& text : texts) push_back(text);
}

const std::string_view DrawColumn::at(size_t k) const {
  if (k >= ends_.size()) throw std::out_of_range("DrawColumn::at");
  return (*this)[k];
}

void DrawColumn::Set(size_t k, std::string_view text) {
  if (k >= ends_.size()) throw std::out_of_range("DrawColumn::Set");
  const size_t start = k == 0 ? 0 : ends_[k - 1];
  const size_t old_size = ends_[k] - start;
  if (text.size() == old_size) {
    bytes_.replace(start, old_size, text);
    return;
  }
  // Entries after k keep their texts; their ends move by the difference.
  // New draws are set at the end, where nothing follows but empty entries.
  bytes_.replace(start, old_size, text);
  End(bytes_.size());
  const uint32_t grown = static_cast<uint32_t>(text.size() - old_size);  // wraps when smaller
  for (size_t j = k; j < ends_.size(); ++j) ends_[j] += grown;
}

void DrawColumn::resize(size_t entries) {
  if (entries < ends_.size()) {
    ends_.resize(entries);
    bytes_.resize(entries == 0 ? 0 : ends_.back());
  } else {
    ends_.resize(entries, End(bytes_.size()));
  }
}

void DrawColumn::clear() {
  bytes_.clear();
  ends_.clear();
}

void DrawColumn::assign(size_t entries, std::string_view text) {
  clear();
  reserve(entries, entries * text.size());
  for (size_t k = 0; k < entries; ++k) push_back(text);
}

void DrawColumn::reserve(size_t entries, size_t bytes) {
  ends_.reserve(entries);
  bytes_.reserve(bytes);
}

}  // namespace kav34
