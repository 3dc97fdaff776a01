/*
 * Compiles one SQL text, binds values to its markers, steps it and reads the current row, throwing
 * an SqlError when SQLite reports a failure. The order is construct, Bind, Step until it returns
 * false, with Column, Text or ReadRow called while a row is current. Column builds a new value,
 * whereas ReadRow refills those of a row used again and again.
 */
#include "driver/server/SqliteStatement.h"

#include "driver/sql/Token.h"

namespace sqlserver {

namespace {

// SQLite gives no pointer for an empty blob.
void AssignBytes(std::string& target, const void* data, int size) {
  if (size <= 0) {
    target.clear();
  } else {
    target.assign(static_cast<const char*>(data), static_cast<std::size_t>(size));
  }
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
  const char* tail = nullptr;
  // The length is passed because a string_view need not end in a zero byte.
  int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, &tail);
  if (rc != SQLITE_OK) {
    // The error is built before finalizing, while the connection still holds the message. The
    // statement is finalized by hand here and below, because a constructor that throws gets no
    // destructor call.
    SqlError error = TranslateSqliteError(db, rc);
    sqlite3_finalize(statement_);
    throw error;
  }
  // Blank text or a lone comment compiles without an error, but to no statement.
  if (statement_ == nullptr) throw ServerError("42000", 102, "Incorrect syntax near the end of the batch.");
  // SQLite compiles one statement; text after it would be dropped without a word.
  std::string_view rest = sql.substr(static_cast<std::size_t>(tail - sql.data()));
  // 'SELECT 1;' passes, as do blanks and semicolons after it; 'SELECT 1; SELECT 2' is refused near
  // the second SELECT.
  for (const sql::Token& t : sql::Tokenize(rest)) {
    if (t.IsSignificant() && !t.IsSymbol(";")) {
      sqlite3_finalize(statement_);
      statement_ = nullptr;
      throw ServerError("42000", 102, "Incorrect syntax near '" + t.text + "'.");
    }
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

// SQLite refuses an index that the statement has no marker for, and a bind after a step without a
// Reset between them; both throw here.
void SqliteStatement::Bind(int index, const Value& value) {
  int rc = SQLITE_OK;
  switch (value.kind) {
    case Value::Kind::Null: rc = sqlite3_bind_null(statement_, index); break;
    case Value::Kind::Integer: rc = sqlite3_bind_int64(statement_, index, value.integer); break;
    case Value::Kind::Real: rc = sqlite3_bind_double(statement_, index, value.real); break;
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so `value` may change or go away right after
    // the call. An empty string still has a pointer that is not null, so it is bound as an empty
    // text or blob and not as NULL.
    case Value::Kind::Text:
      rc = sqlite3_bind_text(statement_, index, value.bytes.data(), static_cast<int>(value.bytes.size()),
                             SQLITE_TRANSIENT);
      break;
    case Value::Kind::Blob:
      rc = sqlite3_bind_blob(statement_, index, value.bytes.data(), static_cast<int>(value.bytes.size()),
                             SQLITE_TRANSIENT);
      break;
  }
  if (rc != SQLITE_OK) throw TranslateSqliteError(db_, rc);
}

bool SqliteStatement::Step() {
  int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  throw TranslateSqliteError(db_, rc);
}

Value SqliteStatement::Column(int index) const {
  // The type is asked before the value is read, because a conversion by a read leaves SQLite's
  // answer undefined.
  switch (sqlite3_column_type(statement_, index)) {
    case SQLITE_INTEGER: return Value::Integer(sqlite3_column_int64(statement_, index));
    case SQLITE_FLOAT: return Value::Real(sqlite3_column_double(statement_, index));
    case SQLITE_TEXT: return Value::Text(Text(index));
    case SQLITE_BLOB: {
      const void* data = sqlite3_column_blob(statement_, index);
      int size = sqlite3_column_bytes(statement_, index);
      return Value::Blob(std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)));
    }
    default: return Value::Null();
  }
}

void SqliteStatement::ReadRow(std::vector<Value>& row) const {
  const auto count = static_cast<std::size_t>(ColumnCount());
  row.resize(count);
  // Only the kind and the field that goes with it are set. A value that held a text in the row
  // before and is now an integer still has the old bytes, so the kind must be looked at first.
  for (std::size_t i = 0; i < count; ++i) {
    Value& value = row[i];
    const int column = static_cast<int>(i);
    switch (sqlite3_column_type(statement_, column)) {
      case SQLITE_INTEGER:
        value.kind = Value::Kind::Integer;
        value.integer = sqlite3_column_int64(statement_, column);
        break;
      case SQLITE_FLOAT:
        value.kind = Value::Kind::Real;
        value.real = sqlite3_column_double(statement_, column);
        break;
      case SQLITE_TEXT:
        value.kind = Value::Kind::Text;
        AssignBytes(value.bytes, sqlite3_column_text(statement_, column), sqlite3_column_bytes(statement_, column));
        break;
      case SQLITE_BLOB:
        value.kind = Value::Kind::Blob;
        AssignBytes(value.bytes, sqlite3_column_blob(statement_, column), sqlite3_column_bytes(statement_, column));
        break;
      default: value.kind = Value::Kind::Null; break;
    }
  }
}

// A number comes back as the text SQLite turns it into, and a NULL as an empty string. The text is
// asked before the size, because the conversion decides how many bytes there are.
std::string SqliteStatement::Text(int index) const {
  const unsigned char* text = sqlite3_column_text(statement_, index);
  int size = sqlite3_column_bytes(statement_, index);
  return text == nullptr ? std::string()
                         : std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

// Runs the statements of `sql` in turn up to the first failure; what ran before it is undone only
// by a transaction or savepoint around the call.
void ExecuteSqlite(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  // The message is not needed, as TranslateSqliteError takes it from the connection.
  sqlite3_free(message);
  if (rc != SQLITE_OK) throw TranslateSqliteError(db, rc);
}

}  // namespace sqlserver
