#pragma once

#include <exception>
#include <string>
#include <utility>

namespace engine {

// A failed SQLite call: the result code (SQLITE_CORRUPT, SQLITE_NOTADB...) and the message.
class SqliteError : public std::exception {
 public:
  SqliteError(int code, std::string message) : code_(code), message_(std::move(message)) {}
  int code() const { return code_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  int code_;
  std::string message_;
};

}  // namespace engine
