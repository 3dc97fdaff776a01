/*
 * Packs rows as bytes into blocks and unpacks them by index. Append first sizes a row, then takes
 * that much room in one piece and writes it, noting where it starts; Read goes to the noted start
 * and decodes the same layout, so the two must change together. A block is not moved or resized
 * once made, which keeps the noted pointers good for the life of the store.
 */
#include "driver/server/RowStore.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace sqlserver {

namespace {

constexpr std::size_t kBlockSize = 256 * 1024;

// A row: its value count (16 bits), then each value: its SQLite type (1 byte) and its bytes
// (8 for an integer or a real; a 32-bit length and the bytes for a text or a blob; none for NULL).
template <typename T>
char* Put(char* at, T value) {
  // Copied bytewise, because the one-byte types between the values leave numbers at unaligned
  // addresses.
  std::memcpy(at, &value, sizeof value);
  return at + sizeof value;
}

template <typename T>
T Take(const char*& at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  at += sizeof value;
  return value;
}

}  // namespace

// A row lies whole in one block: when the last block has too little left, the rest of it is given
// up. A row above kBlockSize gets a block of just its size, so one of 300,000 bytes fills a block
// of 300,000.
char* RowStore::Room(std::size_t bytes) {
  if (blocks_.empty() || size_ - used_ < bytes) {
    size_ = std::max(bytes, kBlockSize);
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size_));
    used_ = 0;
  }
  char* room = blocks_.back().get() + used_;
  used_ += bytes;
  return room;
}

void RowStore::Append(const SqliteStatement& row) {
  sqlite3_stmt* statement = row.Handle();
  columns_.resize(static_cast<std::size_t>(row.ColumnCount()));
  // A row of an integer, the text 'abc' and a NULL takes 2 + 9 + 8 + 1 = 20 bytes.
  std::size_t bytes = sizeof(std::uint16_t);
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    Column& c = columns_[i];
    const int index = static_cast<int>(i);
    c.type = sqlite3_column_type(statement, index);
    if (c.type == SQLITE_INTEGER || c.type == SQLITE_FLOAT) {
      bytes += 1 + 8;
    } else if (c.type == SQLITE_TEXT || c.type == SQLITE_BLOB) {
      // The pointer first, then the length, as SQLite asks.
      c.data = c.type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(statement, index))
                                     : sqlite3_column_blob(statement, index);
      c.size = static_cast<std::uint32_t>(sqlite3_column_bytes(statement, index));
      bytes += 1 + 4 + c.size;
    } else {
      bytes += 1;
    }
  }
  char* start = Room(bytes);
  char* at = Put(start, static_cast<std::uint16_t>(columns_.size()));
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const Column& c = columns_[i];
    *at++ = static_cast<char>(c.type);
    switch (c.type) {
      case SQLITE_INTEGER:
        at = Put(at, static_cast<std::int64_t>(sqlite3_column_int64(statement, static_cast<int>(i))));
        break;
      case SQLITE_FLOAT: at = Put(at, sqlite3_column_double(statement, static_cast<int>(i))); break;
      case SQLITE_TEXT:
      case SQLITE_BLOB:
        at = Put(at, c.size);
        // An empty blob has a null pointer, which memcpy must not be given even for no bytes.
        if (c.size > 0) std::memcpy(at, c.data, c.size);
        at += c.size;
        break;
      default: break;
    }
  }
  rows_.push_back(start);
}

void RowStore::Read(std::size_t index, Row& row) const {
  // An index that was not kept throws std::out_of_range.
  const char* at = rows_.at(index);
  row.resize(Take<std::uint16_t>(at));
  for (Value& value : row) {
    switch (*at++) {
      case SQLITE_INTEGER:
        value.kind = Value::Kind::Integer;
        value.integer = Take<std::int64_t>(at);
        break;
      case SQLITE_FLOAT:
        value.kind = Value::Kind::Real;
        value.real = Take<double>(at);
        break;
      case SQLITE_TEXT:
      case SQLITE_BLOB: {
        // The switch has already moved past the type byte, so it is looked at again one step back.
        value.kind = at[-1] == SQLITE_TEXT ? Value::Kind::Text : Value::Kind::Blob;
        const auto size = Take<std::uint32_t>(at);
        value.bytes.assign(at, size);
        at += size;
        break;
      }
      // Only the kind is set: a number or bytes from the row read before stay in the value.
      default: value.kind = Value::Kind::Null; break;
    }
  }
}

}  // namespace sqlserver
