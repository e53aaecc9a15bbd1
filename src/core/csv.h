// Writing comma-separated records: UTF-8, LF line ends, a field quoted only
// when it holds a comma, a double quote or a line break (quotes doubled),
// as RFC 4180 has it.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kav34 {

// The field as it stands in a record.
std::string CsvField(std::string_view text);

// The fields joined by commas, with the line end.
std::string CsvRecord(std::initializer_list<std::string_view> fields);
std::string CsvRecord(const std::vector<std::string>& fields);

}  // namespace kav34
