#include "help/help_text.h"

#include <algorithm>

namespace kav34 {

std::vector<std::string> ReadHelpLines(const std::string& path) {
  TextFileReader reader;
  Status opened = reader.Open(path);
  if (!opened.ok()) return {opened.message()};
  return HelpLines(reader);
}

std::vector<std::string> HelpLines(TextFileReader& reader) {
  std::vector<std::string> lines;
  std::string field;
  while (!reader.AtEnd()) {
    Status read = reader.ReadField(&field);
    if (!read.ok()) {
      lines.push_back(read.message());
      break;
    }
    lines.push_back(field);
  }
  return lines;
}

std::vector<std::string> WithMissingChapters(std::vector<std::string> lines,
                                             std::string_view shipped) {
  const std::vector<std::string> had = lines;
  auto has = [&had](std::string_view heading) {
    return std::find(had.begin(), had.end(), heading) != had.end();
  };
  bool adding = false;
  while (!shipped.empty()) {
    const size_t end = shipped.find('\n');
    const std::string_view line = shipped.substr(0, end);
    shipped = end == std::string_view::npos ? std::string_view() : shipped.substr(end + 1);
    if (line.starts_with("【")) {
      adding = !has(line);
      if (adding) lines.emplace_back(" ");
    }
    // A chapter's closing blank line is the next one's opening.
    if (adding && !(line == " " || line.empty())) lines.emplace_back(line);
  }
  return lines;
}

}  // namespace kav34
