/*
 * Runs one SQLite statement from prepare to finalize: bind calls fill its parameters, step() moves
 * through the rows, and the column readers copy values out of the current row. Failed prepares,
 * binds and steps become SqliteError with the connection's own message. To run a statement again,
 * call reset() before binding, because SQLite refuses new values while a run is under way.
 */
#include "engine/prefs/SqliteStatement.h"

#include <sqlite3.h>

namespace engine {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
  int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
  if (rc != SQLITE_OK) {
    // A failed prepare leaves stmt_ null and finalizing null does nothing. The destructor does not
    // run after a throwing constructor, so nothing may be left held here.
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    throw SqliteError(rc, std::string("prepare \"") + std::string(sql) + "\": " + sqlite3_errmsg(db_));
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

void SqliteStatement::check(int rc, const char* what) const {
  if (rc != SQLITE_OK) throw SqliteError(rc, std::string(what) + ": " + sqlite3_errmsg(db_));
}

void SqliteStatement::bindInt(int index, int64_t value) { check(sqlite3_bind_int64(stmt_, index, value), "bind"); }

void SqliteStatement::bindDouble(int index, double value) { check(sqlite3_bind_double(stmt_, index, value), "bind"); }

void SqliteStatement::bindText(int index, std::string_view value) {
  // SQLITE_STATIC makes SQLite keep the pointer rather than copy the text. A null data pointer
  // binds NULL, not empty text.
  check(sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC), "bind");
}

void SqliteStatement::bindNull(int index) { check(sqlite3_bind_null(stmt_, index), "bind"); }

bool SqliteStatement::step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Keep the extended code: SQLITE_CORRUPT and SQLITE_NOTADB decide whether a store is moved aside.
  int code = sqlite3_extended_errcode(db_);
  // Copied before the reset below, which may change what the connection reports.
  std::string message = sqlite3_errmsg(db_);
  sqlite3_reset(stmt_);
  throw SqliteError(code, message);
}

void SqliteStatement::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::columnType(int column) const { return sqlite3_column_type(stmt_, column); }

int64_t SqliteStatement::columnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

double SqliteStatement::columnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::string SqliteStatement::columnText(int column) const {
  // Fetch the pointer before the size, so that the size describes the converted value. NULL and
  // zero-length values both give an empty string.
  const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
  int size = sqlite3_column_bytes(stmt_, column);
  return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

void sqliteExec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    std::string text = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    throw SqliteError(sqlite3_extended_errcode(db), std::string(sql) + ": " + text);
  }
}

}  // namespace engine
