#include "driver/server/KeysetRows.h"

#include <cstdint>
#include <vector>

#include "driver/server/Database.h"
#include "rtl/Cp1250.h"

namespace sqlserver {

namespace {

constexpr const char* kCreateKeyset = "CREATE TEMP TABLE IF NOT EXISTS vorax_keyset (k INTEGER)";
constexpr const char* kStoreKey = "INSERT INTO temp.vorax_keyset (k) VALUES (?1)";
constexpr const char* kFindKey = "SELECT k FROM temp.vorax_keyset WHERE rowid = ?1";

// An ordinary table of the database: not a view, not a virtual table, not a temporary one.
bool IsOrdinaryTable(const KeysetRows::Compile& compile, const std::string& table) {
  SqliteStatement& schema = compile("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
  schema.Reset();
  schema.Bind(1, Value::Text(table));
  const bool found = schema.Step();
  const bool ordinary = found && !rtl::SameText(schema.Text(0).substr(0, 14), "CREATE VIRTUAL");
  schema.Reset();
  return ordinary;
}

// The first of SQLite's names for the rowid that no column of the table takes for itself;
// empty when the columns take all three.
std::string RowidName(const KeysetRows::Compile& compile, const std::string& table) {
  SqliteStatement& info = compile("SELECT name FROM pragma_table_info(?1)");
  info.Reset();
  info.Bind(1, Value::Text(table));
  std::vector<std::string> columns;
  while (info.Step()) columns.push_back(info.Text(0));
  info.Reset();
  for (const char* name : {"_rowid_", "rowid", "oid"}) {
    bool taken = false;
    for (const std::string& column : columns) taken = taken || rtl::SameText(column, name);
    if (!taken) return name;
  }
  return {};
}

}  // namespace

std::unique_ptr<KeysetRows> KeysetRows::Open(Database& reader, const sql::KeysetQuery& query, const Compile& compile,
                                             const Bind& bind) {
  if (!IsOrdinaryTable(compile, query.Table())) return nullptr;
  const std::string key = RowidName(compile, query.Table());
  if (key.empty()) return nullptr;
  SqliteStatement* keys = nullptr;
  SqliteStatement* row = nullptr;
  try {
    keys = &compile(query.KeysText(key));
    row = &compile(query.RowText(key));
  } catch (const SqlError&) {
    return nullptr;  // a table without rowid, or a list the rewrite does not fit
  }
  ExecuteSqlite(reader.Handle(), kCreateKeyset);
  SqliteStatement& store = compile(kStoreKey);
  SqliteStatement& find = compile(kFindKey);
  keys->Reset();
  bind(*keys, -1);
  row->Reset();
  bind(*row, query.ListMarkers());
  std::unique_ptr<KeysetRows> rows(new KeysetRows(reader, *keys, store, find, *row, query.ListMarkers() + 1));
  rows->ReadKeys();
  return rows;
}

KeysetRows::KeysetRows(Database& reader, SqliteStatement& keys, SqliteStatement& store, SqliteStatement& key,
                       SqliteStatement& row, int rowKeyMarker)
    : reader_(reader), keys_(keys), store_(store), key_(key), row_(row), rowKeyMarker_(rowKeyMarker) {}

KeysetRows::~KeysetRows() {
  for (SqliteStatement* statement : {&keys_, &store_, &key_, &row_}) statement->Reset();
  // The keys go with the transaction; nothing of it is kept.
  if (reader_.InTransaction()) sqlite3_exec(reader_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void KeysetRows::ReadKeys() {
  ExecuteSqlite(reader_.Handle(), "BEGIN");
  while (keys_.Step()) {
    // The last column, counted after the step: a change of the table may have added columns.
    store_.Bind(1, Value::Integer(sqlite3_column_int64(keys_.Handle(), keys_.ColumnCount() - 1)));
    store_.Step();
    store_.Reset();
    ++size_;
  }
}

const Row* KeysetRows::At(std::size_t position) {
  if (!Has(position)) return nullptr;
  if (position == currentPosition_) return &current_;
  key_.Reset();
  key_.Bind(1, Value::Integer(static_cast<std::int64_t>(position)));
  if (!key_.Step()) throw DriverError("HY000", "The keyset lost its key " + std::to_string(position));
  const std::int64_t rowid = sqlite3_column_int64(key_.Handle(), 0);
  key_.Reset();
  row_.Reset();
  row_.Bind(rowKeyMarker_, Value::Integer(rowid));
  // The transaction holds since the keys were read: the row is still there.
  if (!row_.Step()) throw DriverError("HY000", "The keyset lost its row " + std::to_string(position));
  row_.ReadRow(current_);
  row_.Reset();
  currentPosition_ = position;
  return &current_;
}

}  // namespace sqlserver
