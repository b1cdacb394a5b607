#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/SqliteError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One prepared statement. Values are always bound, never spliced into the SQL text. Every failure
// throws SqliteError with SQLite's message.
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Parameters count from 1, as in SQLite.
  void bindInt(int index, int64_t value);
  void bindDouble(int index, double value);
  // The text must stay alive and unchanged until the next reset().
  void bindText(int index, std::string_view value);
  void bindNull(int index);
  // Runs to the next row: true when a row is ready, false when done.
  bool step();
  // Ready to run again; bindings are cleared.
  void reset();

  // Column values of the current row; columns count from 0.
  int columnType(int column) const;
  int64_t columnInt(int column) const;
  double columnDouble(int column) const;
  std::string columnText(int column) const;

 private:
  void check(int rc, const char* what) const;

  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Runs SQL that takes no parameters (pragmas, BEGIN/COMMIT). Throws SqliteError.
void sqliteExec(sqlite3* db, const char* sql);

}  // namespace engine
