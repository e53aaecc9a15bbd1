/*
 * Reads and writes the data folder's comma-separated text files. The reader decodes a whole file
 * from Shift-JIS once and splits it into lines. It then hands out lines, fixed-size records,
 * numbers or single fields in order, keeping the number of the line read last for messages. A
 * decoding fault is held back until reading passes the last good line. The writer collects records
 * as UTF-8 text in memory, remembers the first line whose quoted text cannot be stored, and
 * encodes everything only in Encode or Commit.
 */
#include "core/seqfile.h"

#include <algorithm>

#include "core/cp932.h"
#include "core/fileops.h"

namespace kav34 {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits decoded text into lines at CR LF, LF or a lone CR.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || text[i] == '\r') {
      lines.emplace_back(text.substr(start, i - start));
      // A CR followed by LF counts as one line end. So "a\r\nb" gives two lines, while "a\r\rb"
      // gives three: "a", "" and "b".
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  // A text that ends in a line end adds no empty last line: "a\n" gives only "a".
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace

bool SplitFields(std::string_view line, std::vector<std::string>* fields, std::string* reason) {
  std::vector<std::string_view> views;
  const bool ok = SplitFieldViews(line, &views, reason);
  // The fields are copied even on failure, so the caller still sees those split before the fault.
  fields->assign(views.begin(), views.end());
  return ok;
}

bool SplitFieldViews(std::string_view line, std::vector<std::string_view>* fields,
                     std::string* reason) {
  fields->clear();
  size_t i = 0;
  for (;;) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i < line.size() && line[i] == '"') {
      // A quoted field ends at the very next quote. There is no escaped quote, which is why the
      // writer refuses texts that contain one.
      size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        *reason = "引用符が閉じていません";
        return false;
      }
      fields->emplace_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
      while (i < line.size() && IsBlank(line[i])) ++i;
      if (i < line.size() && line[i] != ',') {
        *reason = "引用符の後に余分な文字があります";
        return false;
      }
    } else {
      // An unquoted field runs to the next comma or the end of the line, without its trailing
      // blanks. For example, ' a , "b" ,' gives "a", "b" and "".
      size_t end = std::min(line.find(',', i), line.size());
      size_t last = end;
      while (last > i && IsBlank(line[last - 1])) --last;
      fields->emplace_back(line.substr(i, last - i));
      i = end;
    }
    // A trailing comma sends the loop round once more and adds an empty field. An empty line
    // likewise yields one empty field.
    if (i >= line.size()) return true;
    ++i;  // the comma
  }
}

Status TextFileReader::Open(const std::string& path) {
  std::string bytes;
  Status read = ReadWholeFile(path, &bytes);
  // The name is kept even when reading fails, so later messages still name the file.
  name_ = FileName(path);
  if (!read.ok()) return read;
  OpenBytes(bytes, name_);
  return Status::Ok();
}

void TextFileReader::OpenBytes(std::string_view bytes, const std::string& name) {
  name_ = name;
  next_ = 0;
  line_number_ = 0;
  pending_error_.clear();
  field_queue_.clear();
  ConversionResult decoded = Cp932ToUtf8(bytes);
  lines_ = SplitLines(decoded.text);
  if (!decoded.ok) {
    // Keep only the complete lines before the faulty one: the text decoded
    // up to the fault ends inside that line unless it ends with a line end
    // (a lone CR as well).
    const std::string& good = decoded.text;
    // If decoding stops in the third line of "x\r\ny…", the lines are "x" and a partial "y"; the
    // partial "y" is dropped. If the decoded text is "x\r\n", it ends at a line end and "x" is
    // kept.
    if (!good.empty() && good.back() != '\n' && good.back() != '\r') lines_.pop_back();
    // The fault sits on the line after the kept ones. NextLine reports it there instead of
    // reporting an early end of file.
    pending_error_ = "Shift-JIS として読めない文字があります";
  } else {
    // Blank lines at the very end (an editor's trailing newline) carry nothing.
    while (!lines_.empty() && lines_.back().empty()) lines_.pop_back();
  }
}

bool TextFileReader::AtEnd() const {
  // A pending fault or fields still queued keep the reader from being at its end.
  return next_ >= lines_.size() && pending_error_.empty() && field_queue_.empty();
}

Status LineError(const std::string& name, int line, const std::string& reason) {
  return Status::Error(ErrorKind::kInvalid, name + " " + std::to_string(line) + "行目: " + reason);
}

std::string FieldCountReason(size_t found, int expected) {
  return "項目が" + std::to_string(found) + "個あります (" + std::to_string(expected) +
         "個のはずです)";
}

Status TextFileReader::ErrorAt(int line, const std::string& reason) const {
  return LineError(name_, line, reason);
}

Status TextFileReader::NextLine(std::string* line) {
  if (next_ >= lines_.size()) {
    int missing_line = static_cast<int>(lines_.size()) + 1;
    if (!pending_error_.empty()) return ErrorAt(missing_line, pending_error_);
    return ErrorAt(missing_line, "ファイルが途中で終わっています");
  }
  *line = lines_[next_++];
  // Line numbers are 1-based: after lines_[0] is read, next_ is 1.
  line_number_ = static_cast<int>(next_);
  return Status::Ok();
}

Status TextFileReader::ReadLine(std::string* line) { return NextLine(line); }

Status TextFileReader::ReadRecord(int count, std::vector<std::string>* fields) {
  std::string line;
  Status s = NextLine(&line);
  if (!s.ok()) return s;
  std::string reason;
  if (!SplitFields(line, fields, &reason)) return ErrorAt(line_number_, reason);
  if (static_cast<int>(fields->size()) != count) {
    return ErrorAt(line_number_, FieldCountReason(fields->size(), count));
  }
  return Status::Ok();
}

Status TextFileReader::ReadNumbers(int count, std::vector<int>* numbers) {
  std::vector<std::string> fields;
  Status s = ReadRecord(count, &fields);
  if (!s.ok()) return s;
  numbers->clear();
  for (const std::string& f : fields) {
    std::string_view digits = f;
    // One leading minus is allowed, followed by at most nine digits. This keeps stoi within an
    // int: 999999999 is the largest magnitude.
    if (!digits.empty() && digits[0] == '-') digits.remove_prefix(1);
    if (digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return ErrorAt(line_number_, "数値ではありません (" + f + ")");
    }
    // stoi reads the whole field, sign included.
    numbers->push_back(std::stoi(f));
  }
  return Status::Ok();
}

Status TextFileReader::ReadField(std::string* field) {
  // The queue holds the fields of the last line read through ReadField, which come out left to
  // right. A new line is read only when the queue is empty.
  while (field_queue_.empty()) {
    std::string line;
    Status s = NextLine(&line);
    if (!s.ok()) return s;
    std::vector<std::string> fields;
    std::string reason;
    if (!SplitFields(line, &fields, &reason)) return ErrorAt(line_number_, reason);
    field_queue_.assign(fields.begin(), fields.end());
  }
  *field = std::move(field_queue_.front());
  field_queue_.pop_front();
  return Status::Ok();
}

void TextFileWriter::WriteRecord(std::initializer_list<Field> fields) {
  WriteRecord(std::vector<Field>(fields));
}

void TextFileWriter::WriteRecord(const std::vector<Field>& fields) {
  // Records are counted from 1, so first_bad_line_ names the record's line in the file; 0 means no
  // bad text so far.
  ++lines_;
  bool first = true;
  for (const Field& field : fields) {
    if (!first) text_ += ',';
    first = false;
    if (const auto* text = std::get_if<std::string_view>(&field)) {
      // Only the first bad line is remembered. The text is still appended, so later line numbers
      // stay right, and Encode then refuses the whole file.
      if (first_bad_line_ == 0 && text->find_first_of("\"\r\n") != std::string_view::npos) {
        first_bad_line_ = lines_;
      }
      text_ += '"';
      text_ += *text;
      text_ += '"';
    } else {
      // Numbers go out bare, so a negative one appears as "-5", a form ReadNumbers accepts.
      text_ += std::to_string(std::get<long long>(field));
    }
  }
  text_ += "\r\n";
}

Status TextFileWriter::Encode(const std::string& name, std::string* bytes) const {
  if (first_bad_line_ != 0) {
    return Status::Error(ErrorKind::kInvalid, name + " " + std::to_string(first_bad_line_) +
                                                  "行目: 引用符や改行を含む文字列は書き込めません");
  }
  ConversionResult encoded = Utf8ToCp932(text_);
  if (!encoded.ok) {
    std::string_view good = std::string_view(text_).substr(0, encoded.error_offset);
    int line = 1 + static_cast<int>(std::count(good.begin(), good.end(), '\n'));
    return Status::Error(ErrorKind::kInvalid, name + " " + std::to_string(line) +
                                                  "行目: Shift-JIS で書けない文字があります");
  }
  *bytes = std::move(encoded.text);
  return Status::Ok();
}

Status TextFileWriter::Commit(FileSystem& files, const std::string& path) const {
  std::string bytes;
  // Messages name only the file, not its folder.
  Status s = Encode(FileName(path), &bytes);
  if (!s.ok()) return s;
  // Nothing reaches the disk unless the whole text encoded.
  return WriteFileAtomically(files, path, bytes);
}

}  // namespace kav34
