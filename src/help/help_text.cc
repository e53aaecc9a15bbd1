#include "help/help_text.h"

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

}  // namespace kav34
