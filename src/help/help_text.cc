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
                                             const std::vector<std::string>& shipped) {
  // Only the file's own lines count, not the chapters added after them.
  const auto had = static_cast<std::ptrdiff_t>(lines.size());
  bool adding = false;
  for (const std::string& line : shipped) {
    if (line.starts_with("【")) {
      adding = std::find(lines.begin(), lines.begin() + had, line) == lines.begin() + had;
      if (adding) lines.emplace_back(" ");
    }
    // A chapter's closing blank line is the next one's opening.
    if (adding && !(line == " " || line.empty())) lines.emplace_back(line);
  }
  return lines;
}

}  // namespace kav34
