// TextFileReader and SplitFields, the reading layer under every data file,
// on one file image read each way the readers read it: by lines, records,
// numbers and fields. The answers of the different ways must agree, and a
// file that reads must survive a write and a second read unchanged.
#include "core/cp932.h"
#include "core/seqfile.h"
#include "fuzz_support.h"

using namespace kav34;

namespace {

const std::string kName = "F.DAT";

bool MessageNamesLine(const Status& s, size_t line) {
  return s.message().rfind(kName + " " + std::to_string(line) + "行目: ", 0) == 0;
}

// -?[0-9]{1,9}: what ReadNumbers accepts, read here without the reader's code.
bool ParseNumber(const std::string& field, int* value) {
  size_t i = field[0] == '-' ? 1 : 0;
  if (field.size() == i || field.size() - i > 9) return false;
  long long n = 0;
  for (size_t k = i; k < field.size(); ++k) {
    if (field[k] < '0' || field[k] > '9') return false;
    n = n * 10 + (field[k] - '0');
  }
  *value = static_cast<int>(i == 1 ? -n : n);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);
  const ConversionResult decoded = Cp932ToUtf8(bytes);

  // By lines: a file that decodes gives all its lines (blank lines at the very
  // end carry nothing); one that breaks off gives its complete lines and
  // then the fault, on the line after them.
  std::vector<std::string> expected = fuzz::LinesOf(decoded.text, !decoded.ok);
  if (decoded.ok) {
    while (!expected.empty() && expected.back().empty()) expected.pop_back();
  }
  TextFileReader by_line;
  by_line.OpenBytes(bytes, kName);
  std::vector<std::string> lines;
  std::string line;
  while (!by_line.AtEnd()) {
    const Status s = by_line.ReadLine(&line);
    if (!s.ok()) {
      FUZZ_CHECK(!decoded.ok);
      FUZZ_CHECK(MessageNamesLine(s, lines.size() + 1));
      break;
    }
    lines.push_back(line);
    FUZZ_CHECK(by_line.line_number() == static_cast<int>(lines.size()));
  }
  FUZZ_CHECK(lines == expected);
  FUZZ_CHECK(by_line.AtEnd() == decoded.ok);
  FUZZ_CHECK(!by_line.ReadLine(&line).ok());

  // By records and numbers, line after line, with the field count of each
  // line as SplitFields finds it. Every read takes one line, also a refused one.
  TextFileReader by_record, by_numbers, wrong_count;
  for (TextFileReader* r : {&by_record, &by_numbers, &wrong_count}) r->OpenBytes(bytes, kName);
  std::vector<std::vector<std::string>> records;  // of the lines that split
  std::vector<std::string> all_fields;
  size_t fields_before_bad_line = std::string::npos;
  std::vector<std::string> fields, read;
  std::vector<int> numbers;
  std::string reason;
  for (size_t k = 0; k < lines.size(); ++k) {
    const size_t line_no = k + 1;
    if (!SplitFields(lines[k], &fields, &reason)) {
      FUZZ_CHECK(!reason.empty());
      FUZZ_CHECK(MessageNamesLine(by_record.ReadRecord(1, &read), line_no));
      FUZZ_CHECK(MessageNamesLine(by_numbers.ReadNumbers(1, &numbers), line_no));
      FUZZ_CHECK(MessageNamesLine(wrong_count.ReadRecord(1, &read), line_no));
      if (fields_before_bad_line == std::string::npos) fields_before_bad_line = all_fields.size();
      continue;
    }
    FUZZ_CHECK(!fields.empty());
    const int count = static_cast<int>(fields.size());
    FUZZ_CHECK(by_record.ReadRecord(count, &read).ok());
    FUZZ_CHECK(read == fields);
    records.push_back(fields);
    all_fields.insert(all_fields.end(), fields.begin(), fields.end());

    bool all_numbers = true;
    std::vector<int> values;
    for (const std::string& f : fields) {
      int value = 0;
      all_numbers = all_numbers && ParseNumber(f, &value);
      values.push_back(value);
    }
    const Status n = by_numbers.ReadNumbers(count, &numbers);
    FUZZ_CHECK(n.ok() == all_numbers);
    if (n.ok()) {
      FUZZ_CHECK(numbers == values);
    } else {
      FUZZ_CHECK(MessageNamesLine(n, line_no));
    }
    // A record count other than the line's is refused, naming the line.
    FUZZ_CHECK(MessageNamesLine(wrong_count.ReadRecord(count + 1, &read), line_no));
  }

  // By fields across lines (the help file): the same fields in order, up to
  // the first line that does not split.
  TextFileReader by_field;
  by_field.OpenBytes(bytes, kName);
  std::vector<std::string> read_fields;
  std::string field;
  while (!by_field.AtEnd()) {
    if (!by_field.ReadField(&field).ok()) break;
    read_fields.push_back(field);
  }
  if (fields_before_bad_line != std::string::npos) all_fields.resize(fields_before_bad_line);
  FUZZ_CHECK(read_fields == all_fields);

  // Written back as the program writes files (texts quoted, CR LF), the
  // records that hold no double quote read again the same.
  TextFileWriter writer;
  std::vector<std::vector<std::string>> written;
  for (const auto& record : records) {
    bool quote = false;
    for (const std::string& f : record) quote = quote || f.find('"') != std::string::npos;
    if (quote) continue;
    std::vector<TextFileWriter::Field> out(record.begin(), record.end());
    writer.WriteRecord(out);
    written.push_back(record);
  }
  std::string rewritten;
  FUZZ_CHECK(writer.Encode(kName, &rewritten).ok());
  TextFileReader reread;
  reread.OpenBytes(rewritten, kName);
  for (const auto& record : written) {
    std::vector<std::string> again;
    FUZZ_CHECK(reread.ReadRecord(static_cast<int>(record.size()), &again).ok());
    FUZZ_CHECK(again == record);
  }
  FUZZ_CHECK(reread.AtEnd());
  return 0;
}
