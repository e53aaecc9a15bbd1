// Result of an operation that can fail, with a message for the user and a
// kind for the code that has to react differently to different failures.
#pragma once

#include <string>
#include <utility>

namespace kav34 {

enum class ErrorKind {
  kNotFound,     // the file (or draw, or folder) is not there
  kUnreadable,   // it is there but cannot be read: permissions, a FIFO, too large
  kInvalid,      // read, but its content (or the input) is not what it must be
  kWriteFailed,  // a write, copy, deletion or new folder did not happen
  kBusy,         // another program holds the data folder
};

class [[nodiscard]] Status {
 public:
  Status() = default;
  static Status Ok() { return Status(); }
  static Status Error(ErrorKind kind, std::string message) {
    return Status(kind, std::move(message));
  }

  bool ok() const { return message_.empty(); }
  // Meaningful only when !ok().
  ErrorKind kind() const { return kind_; }
  const std::string& message() const { return message_; }

 private:
  Status(ErrorKind kind, std::string message) : kind_(kind), message_(std::move(message)) {
    if (message_.empty()) message_ = "error";
  }
  ErrorKind kind_ = ErrorKind::kInvalid;
  std::string message_;
};

}  // namespace kav34
