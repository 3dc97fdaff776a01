/*
 * Adds SQL Server's system tables and functions to one SQLite connection. A system table is a
 * virtual table built on a ListModule, which holds its schema and a callback. ListConnect makes a
 * table that points to the callback, ListFilter runs it and stores the rows in the cursor, and
 * ListNext, ListEof and ListColumn then walk those rows. The scalar functions look objects up
 * through the connection that calls them and do their work inside Guarded, so that a C++ exception
 * becomes an SQL error instead of crossing SQLite's C code. RegisterSystemObjects sets all this up
 * and throws when SQLite refuses a registration.
 */
#include "driver/server/SystemObjects.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <functional>
#include <random>
#include <vector>

#include "driver/server/IdentityColumns.h"
#include "driver/server/ObjectCatalog.h"
#include "driver/server/Server.h"
#include "driver/server/SqliteStatement.h"
#include "driver/server/TableColumns.h"
#include "driver/values/ValueText.h"
#include "rtl/Cp1250.h"

namespace sqlserver {

namespace {

using Rows = std::vector<std::vector<Value>>;
using RowSource = std::function<Rows(sqlite3*)>;

// An eponymous, read-only virtual table whose rows a callback produces at every scan.
struct ListTable {
  // Must stay the first member: SQLite holds a pointer to it, and the callbacks cast that pointer
  // back to the whole ListTable.
  sqlite3_vtab base{};
  sqlite3* db = nullptr;
  // Points into the ListModule; the table does not own it.
  const RowSource* source = nullptr;
};

// One scan's rows and its place in them. Each cursor has its own copy, so a query that joins the
// table to itself can run two scans side by side. As in ListTable, `base` has to come first.
struct ListCursor {
  sqlite3_vtab_cursor base{};
  Rows rows;
  std::size_t row = 0;
};

// The client data of a registered module. SQLite owns it and frees it through the destructor
// passed at registration.
struct ListModule {
  std::string schema;
  RowSource source;
};

// The schema declared here fixes the column numbers that ListColumn receives, so a callback must
// fill its rows in the same order.
int ListConnect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char**) {
  auto* module = static_cast<ListModule*>(aux);
  int rc = sqlite3_declare_vtab(db, module->schema.c_str());
  if (rc != SQLITE_OK) return rc;
  auto* table = new ListTable;
  table->db = db;
  table->source = &module->source;
  *out = &table->base;
  return SQLITE_OK;
}

// Serves as both xDisconnect and xDestroy, since the table has no stored data that a DROP would
// have to remove.
int ListDisconnect(sqlite3_vtab* vtab) {
  delete reinterpret_cast<ListTable*>(vtab);
  return SQLITE_OK;
}

// Marks no constraint as used, so SQLite tests every WHERE condition itself on the rows of a full
// scan. The cost is the same for each plan.
int ListBestIndex(sqlite3_vtab*, sqlite3_index_info* info) {
  info->estimatedCost = 100;
  return SQLITE_OK;
}

int ListOpen(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
  *out = &(new ListCursor)->base;
  return SQLITE_OK;
}

int ListClose(sqlite3_vtab_cursor* cursor) {
  delete reinterpret_cast<ListCursor*>(cursor);
  return SQLITE_OK;
}

// Starts a scan and may run more than once on the same cursor, for example on the inner side of a
// join; each run replaces the rows and returns to the first.
int ListFilter(sqlite3_vtab_cursor* c, int, const char*, int, sqlite3_value**) {
  auto* cursor = reinterpret_cast<ListCursor*>(c);
  auto* table = reinterpret_cast<ListTable*>(c->pVtab);
  try {
    cursor->rows = (*table->source)(table->db);
  } catch (const std::exception& e) {
    // SQLite frees zErrMsg with sqlite3_free, so the text has to come from sqlite3_mprintf, and a
    // message still there is released before it is replaced.
    sqlite3_free(table->base.zErrMsg);
    table->base.zErrMsg = sqlite3_mprintf("%s", e.what());
    return SQLITE_ERROR;
  }
  cursor->row = 0;
  return SQLITE_OK;
}

int ListNext(sqlite3_vtab_cursor* c) {
  ++reinterpret_cast<ListCursor*>(c)->row;
  return SQLITE_OK;
}

// With no rows this holds right after ListFilter (0 >= 0), so ListColumn is not asked for a row
// that does not exist.
int ListEof(sqlite3_vtab_cursor* c) {
  auto* cursor = reinterpret_cast<ListCursor*>(c);
  return cursor->row >= cursor->rows.size();
}

// Relies on the callback having given every row a value for each declared column; the index is not
// checked. SQLITE_TRANSIENT makes SQLite copy the bytes, which may go away with the cursor's rows.
int ListColumn(sqlite3_vtab_cursor* c, sqlite3_context* context, int column) {
  const Value& v =
      reinterpret_cast<ListCursor*>(c)->rows[reinterpret_cast<ListCursor*>(c)->row][static_cast<std::size_t>(column)];
  switch (v.kind) {
    case Value::Kind::Integer: sqlite3_result_int64(context, v.integer); break;
    case Value::Kind::Real: sqlite3_result_double(context, v.real); break;
    case Value::Kind::Text:
      sqlite3_result_text(context, v.bytes.data(), static_cast<int>(v.bytes.size()), SQLITE_TRANSIENT);
      break;
    case Value::Kind::Blob:
      sqlite3_result_blob(context, v.bytes.data(), static_cast<int>(v.bytes.size()), SQLITE_TRANSIENT);
      break;
    case Value::Kind::Null: sqlite3_result_null(context); break;
  }
  return SQLITE_OK;
}

// The row's place in this scan, from 1. It identifies nothing beyond the scan, because the next
// one builds its rows afresh.
int ListRowid(sqlite3_vtab_cursor* c, sqlite_int64* rowid) {
  *rowid = static_cast<sqlite_int64>(reinterpret_cast<ListCursor*>(c)->row + 1);
  return SQLITE_OK;
}

// Members not set here stay null; the null xUpdate is what makes the tables read-only.
sqlite3_module MakeListModule() {
  sqlite3_module m{};
  m.iVersion = 1;
  m.xCreate = nullptr;  // eponymous only: the table exists in every schema without CREATE
  m.xConnect = ListConnect;
  m.xBestIndex = ListBestIndex;
  m.xDisconnect = ListDisconnect;
  m.xDestroy = ListDisconnect;
  m.xOpen = ListOpen;
  m.xClose = ListClose;
  m.xFilter = ListFilter;
  m.xNext = ListNext;
  m.xEof = ListEof;
  m.xColumn = ListColumn;
  m.xRowid = ListRowid;
  return m;
}

// SQLite keeps a pointer to this structure for as long as a module is registered, hence the static
// storage.
const sqlite3_module kListModule = MakeListModule();

// The module must not be deleted here on failure: sqlite3_create_module_v2 calls the destructor
// itself in that case too.
void RegisterListTable(sqlite3* db, const char* name, std::string schema, RowSource source) {
  auto* module = new ListModule{std::move(schema), std::move(source)};
  int rc =
      sqlite3_create_module_v2(db, name, &kListModule, module, [](void* p) { delete static_cast<ListModule*>(p); });
  if (rc != SQLITE_OK) throw TranslateSqliteError(db, rc);
}

// Function helpers.
std::string ArgumentText(sqlite3_value* v) {
  // SQL NULL comes back as a null pointer and becomes an empty string. The text is fetched before
  // the byte count, so that the count is that of the UTF-8 form.
  const unsigned char* text = sqlite3_value_text(v);
  return text == nullptr
             ? std::string()
             : std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_value_bytes(v)));
}

// Runs the body of an SQL function and reports an exception's message as the function's error,
// which fails the calling statement.
template <typename Body>
void Guarded(sqlite3_context* context, Body body) {
  try {
    body();
  } catch (const std::exception& e) {
    sqlite3_result_error(context, e.what(), -1);
  }
}

void GetDateFunction(sqlite3_context* context, int, sqlite3_value**) {
  Guarded(context, [&] {
    std::string now = CurrentDateTimeText();
    sqlite3_result_text(context, now.c_str(), static_cast<int>(now.size()), SQLITE_TRANSIENT);
  });
}

void NewIdFunction(sqlite3_context* context, int, sqlite3_value**) {
  Guarded(context, [&] {
    std::string guid = NewGuidText();
    sqlite3_result_text(context, guid.c_str(), static_cast<int>(guid.size()), SQLITE_TRANSIENT);
  });
}

// Gives NULL both for a NULL name and for a name that FindObject does not know.
void ObjectIdFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  Guarded(context, [&] {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(context);
    auto object = FindObject(sqlite3_context_db_handle(context), ArgumentText(argv[0]));
    if (object)
      sqlite3_result_int64(context, object->id);
    else
      sqlite3_result_null(context);
  });
}

// NULL is sorted out first because sqlite3_value_int64 would turn it into 0 and look that up as an
// id.
std::optional<ObjectInfo> ObjectOfArgument(sqlite3_context* context, sqlite3_value* v) {
  if (sqlite3_value_type(v) == SQLITE_NULL) return std::nullopt;
  return FindObject(sqlite3_context_db_handle(context), static_cast<std::int64_t>(sqlite3_value_int64(v)));
}

// OBJECTPROPERTY(id, 'TableHasIdentity'): 1 or 0 for a table, NULL for an unknown id or
// property.
void ObjectPropertyFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  Guarded(context, [&] {
    auto object = ObjectOfArgument(context, argv[0]);
    std::string property = ArgumentText(argv[1]);
    if (!object || !rtl::SameText(property, "TableHasIdentity")) return sqlite3_result_null(context);
    // A view gives NULL, while any other object that is not a "U" gives 0 without a look at its
    // identity column.
    if (object->xtype == "V") return sqlite3_result_null(context);
    bool has = object->xtype == "U" && IdentityOf(sqlite3_context_db_handle(context), object->name).has_value();
    sqlite3_result_int(context, has ? 1 : 0);
  });
}

// COLUMNPROPERTY(id, 'column', 'IsIdentity'): 1 or 0, NULL when the column does not exist.
void ColumnPropertyFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  Guarded(context, [&] {
    auto object = ObjectOfArgument(context, argv[0]);
    std::string column = ArgumentText(argv[1]);
    std::string property = ArgumentText(argv[2]);
    if (!object || object->xtype == "S" || !rtl::SameText(property, "IsIdentity")) return sqlite3_result_null(context);
    for (const TableColumn& c : ReadTableColumns(sqlite3_context_db_handle(context), object->name)) {
      if (rtl::AnsiSameText(c.name, column)) return sqlite3_result_int(context, c.identity ? 1 : 0);
    }
    sqlite3_result_null(context);
  });
}

// The fixed argument count lets the functions read argv without checking its length.
// SQLITE_DETERMINISTIC is left out, so SQLite does not treat a call such as newid() as a constant.
void RegisterFunction(sqlite3* db, const char* name, int arguments,
                      void (*function)(sqlite3_context*, int, sqlite3_value**)) {
  int rc = sqlite3_create_function_v2(db, name, arguments, SQLITE_UTF8, nullptr, function, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) throw TranslateSqliteError(db, rc);
}

}  // namespace

std::string CurrentDateTimeText() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The part of the second that time_t drops: at 12:00:00.250 it is 250,000,000 nanoseconds.
  auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
  DateTimeParts parts;
  // tm counts years from 1900 and months from 0, so 124 and 0 stand for January 2024.
  parts.year = local.tm_year + 1900;
  parts.month = local.tm_mon + 1;
  parts.day = local.tm_mday;
  parts.hour = local.tm_hour;
  parts.minute = local.tm_min;
  parts.second = local.tm_sec;
  parts.nanoseconds =
      static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(sinceSecond).count());
  // A datetime is coarser than a nanosecond, so the parts are rounded to its ticks before they are
  // formatted.
  return FormatDateTime(RoundToDateTimeTicks(parts));
}

std::string NewGuidText() {
  // One generator per thread, seeded at the thread's first call, so that concurrent calls need no
  // lock.
  thread_local std::mt19937_64 generator{std::random_device{}()};
  unsigned char bytes[16];
  for (int i = 0; i < 16; i += 8) {
    std::uint64_t r = generator();
    std::memcpy(bytes + i, &r, 8);
  }
  // The third field of a GUID is little-endian in memory, so its high byte, which carries the
  // version, is byte 7 and not 6. For example, 0xAB becomes 0x4B here, and 0xFF in byte 8 becomes
  // 0xBF.
  bytes[7] = static_cast<unsigned char>((bytes[7] & 0x0f) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // variant
  return FormatGuid(GuidFromBytes(bytes));
}

void RegisterSystemObjects(sqlite3* db, std::shared_ptr<const Server> server) {
  // Reads the objects of the connection that runs the query at each scan, so a table created a
  // moment ago is listed.
  RegisterListTable(db, "sysobjects", "CREATE TABLE x(name sysname, id int, xtype char(2))", [](sqlite3* handle) {
    Rows rows;
    for (const ObjectInfo& o : ListObjects(handle)) {
      rows.push_back({Value::Text(o.name), Value::Integer(o.id), Value::Text(o.xtype)});
    }
    return rows;
  });
  // The captured shared_ptr keeps the server alive while the module is registered. Ids are handed
  // out from 1 in the order of DatabaseNames, so they may shift when that list changes.
  RegisterListTable(db, "sysdatabases", "CREATE TABLE x(name sysname, dbid smallint)", [server](sqlite3*) {
    Rows rows;
    std::int64_t id = 1;
    for (const std::string& name : server->DatabaseNames()) rows.push_back({Value::Text(name), Value::Integer(id++)});
    return rows;
  });
  RegisterFunction(db, "getdate", 0, GetDateFunction);
  RegisterFunction(db, "newid", 0, NewIdFunction);
  RegisterFunction(db, "object_id", 1, ObjectIdFunction);
  RegisterFunction(db, "objectproperty", 2, ObjectPropertyFunction);
  RegisterFunction(db, "columnproperty", 3, ColumnPropertyFunction);
}

}  // namespace sqlserver
