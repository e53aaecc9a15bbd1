// Sequential text files as the data folder keeps them: Shift-JIS (code page
// 932) on disk, lines ended by CR LF, records of comma-separated fields where
// texts stand in double quotes and numbers stand bare.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/fileops.h"
#include "core/status.h"

namespace kav34 {

class TextFileReader {
 public:
  // Reads and decodes the whole file. On a decoding fault the lines before
  // the faulty one stay readable and the fault is reported when reading
  // reaches it; Open then returns ok so callers keep what could be read.
  // A missing or unreadable file is an error here.
  Status Open(const std::string& path);
  // Reads an in-memory image of a file (bytes as on disk); name is used in messages.
  void OpenBytes(std::string_view bytes, const std::string& name);

  // True when every line has been read (and no decoding fault is pending).
  bool AtEnd() const;

  // Reads the next line as text, without its line end.
  Status ReadLine(std::string* line);
  // Reads the next line as one record of exactly `count` fields.
  Status ReadRecord(int count, std::vector<std::string>* fields);
  // Reads the next line as a record of `count` whole numbers.
  Status ReadNumbers(int count, std::vector<int>* numbers);
  // Reads the next field, going on to the next line when the current one
  // has no fields left.
  Status ReadField(std::string* field);

  // 1-based number of the line read last (0 before the first read).
  int line_number() const { return line_number_; }
  const std::string& name() const { return name_; }
  // "NAME 12行目: reason", naming the line read last or the one about to be read.
  Status ErrorAt(int line, const std::string& reason) const;

 private:
  Status NextLine(std::string* line);

  std::string name_;
  std::vector<std::string> lines_;
  size_t next_ = 0;
  int line_number_ = 0;
  std::string pending_error_;  // decoding fault at line lines_.size() + 1
  std::deque<std::string> field_queue_;
};

// Splits one line into fields: a comma ends a field, blanks around a field
// are skipped, a field in double quotes is taken without them. Returns false
// with a reason when a quote is not closed or text follows a closing quote.
bool SplitFields(std::string_view line, std::vector<std::string>* fields, std::string* reason);
// The same, as views into the line.
bool SplitFieldViews(std::string_view line, std::vector<std::string_view>* fields,
                     std::string* reason);

// "NAME 12行目: reason".
Status LineError(const std::string& name, int line, const std::string& reason);
// Why a record of `found` fields is not one of `expected`.
std::string FieldCountReason(size_t found, int expected);

class TextFileWriter {
 public:
  using Field = std::variant<std::string_view, long long>;

  // Appends one record: texts in double quotes, numbers bare, commas between,
  // CR LF at the end.
  void WriteRecord(std::initializer_list<Field> fields);
  void WriteRecord(const std::vector<Field>& fields);

  // Encodes everything as code page 932 and replaces the file atomically.
  // A text that cannot be stored (a double quote or a line break inside a
  // quoted text, a character without a Shift-JIS code) is an error naming
  // the file and line, and nothing is written.
  Status Commit(FileSystem& files, const std::string& path) const;
  // The bytes Commit would write.
  Status Encode(const std::string& name, std::string* bytes) const;

 private:
  std::string text_;
  int lines_ = 0;
  int first_bad_line_ = 0;
};

}  // namespace kav34
