/*
 * Quotes a field only when it holds a comma, quote, CR or LF, doubling each inner quote, and joins
 * fields into one LF-ended record; both CsvRecord overloads share the one Join template.
 */
#include "core/csv.h"

namespace kav34 {
namespace {

template <typename Fields>
std::string Join(const Fields& fields) {
  std::string record;
  bool first = true;
  for (std::string_view field : fields) {
    if (!first) record += ',';
    first = false;
    record += CsvField(field);
  }
  record += '\n';
  return record;
}

}  // namespace

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char ch : text) {
    // Each quote is written twice inside the quotes: a"b becomes "a""b".
    if (ch == '"') quoted += '"';
    quoted += ch;
  }
  quoted += '"';
  return quoted;
}

std::string CsvRecord(std::initializer_list<std::string_view> fields) { return Join(fields); }

std::string CsvRecord(const std::vector<std::string>& fields) { return Join(fields); }

}  // namespace kav34
