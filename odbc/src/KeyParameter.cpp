/*
 * Manages the one key value that the forward and reverse statements of a two-way record share.
 * Preparation asks ODBC for the marker's type, derives the C type and buffer size from it, fills
 * the buffer with a start boundary and binds the same buffer and indicator to both statements.
 * ODBC reads them at execution, so a later reset or store takes effect without binding again. This
 * relies on the buffer staying where it is, which is why both write in place.
 */
#include "KeyParameter.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "BufferTypes.h"
#include "ReturnCodes.h"

namespace voraxodbc {

namespace {

SQLRETURN Describe(SQLHSTMT statement, LibraryParameter& parameter) {
  return Track(SQLDescribeParam(statement, static_cast<SQLUSMALLINT>(parameter.number), &parameter.sqlType,
                                &parameter.columnSize, &parameter.decimalDigits, &parameter.nullable));
}

// The layout follows from the SQL type and column size, so Describe has to succeed first. False
// means that the type has no layout.
bool ChooseLayout(LibraryParameter& parameter) {
  const auto layout = KeyParameterLayout(parameter.sqlType, parameter.columnSize);
  if (!layout) return false;
  parameter.cType = layout->cType;
  parameter.bufferLength = layout->size;
  return true;
}

// The buffer must hold at least sizeof value bytes, so the type passed here has to agree with the
// layout chosen for the key's SQL type.
template <typename T>
void SetKey(KeyParameter& key, const T& value, SQLLEN indicator) {
  std::memcpy(key.value.data(), &value, sizeof value);
  key.indicator = indicator;
}

SQLRETURN BindKey(SQLHSTMT statement, SQLUSMALLINT number, KeyParameter& key) {
  return Track(SQLBindParameter(statement, number, SQL_PARAM_INPUT, key.cType, key.sqlType, key.columnSize,
                                key.decimalDigits, key.value.data(), key.bufferLength, &key.indicator));
}

}  // namespace

ResultCode PrepareKeyParameters(StatementRecord& record) {
  KeyParameter& key = record.key;
  SQLRETURN rc = Describe(record.forward, key);
  if (!Succeeded(rc)) return MapSqlReturn(rc);
  if (!ChooseLayout(key)) return VORAX_ERROR;
  try {
    // The buffer gets its final size before BindKey hands its address to ODBC.
    key.value.assign(static_cast<std::size_t>(key.bufferLength), 0);
  } catch (const std::bad_alloc&) {
    return VORAX_ERR_OUT_OF_MEMORY;
  }
  // Number 0 means the query has no equality marker. The marker is only described here; its value
  // is not bound.
  if (record.equality.number != 0) {
    rc = Describe(record.forward, record.equality);
    if (!Succeeded(rc)) return MapSqlReturn(rc);
    if (!ChooseLayout(record.equality)) return VORAX_ERROR;
  }
  const ResultCode reset = ResetKeyParameter(record);
  if (reset != VORAX_SUCCESS) return reset;
  BindKey(record.forward, static_cast<SQLUSMALLINT>(key.number), key);
  // With an equality marker the key sits one place earlier on the reverse statement: marker 3 on
  // the forward one is bound as marker 2. Without it the numbers agree.
  const auto reverseNumber = static_cast<SQLUSMALLINT>(record.equality.number != 0 ? key.number - 1 : key.number);
  return MapSqlReturn(BindKey(record.reverse, reverseNumber, key));
}

ResultCode ResetKeyParameter(StatementRecord& record) {
  KeyParameter& key = record.key;
  // An empty buffer means that no key has been prepared. The test also keeps size() - 1 in the
  // text case from wrapping.
  if (key.value.empty()) return VORAX_ERROR;
  const bool smallest = record.sortDirection == 1;
  switch (key.sqlType) {
    case SQL_INTEGER:
      SetKey(key, smallest ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max(), 4);
      return VORAX_SUCCESS;
    case SQL_SMALLINT:
      SetKey(key, smallest ? std::numeric_limits<std::int16_t>::min() : std::numeric_limits<std::int16_t>::max(), 2);
      return VORAX_SUCCESS;
    case SQL_FLOAT:
    case SQL_DOUBLE: SetKey(key, smallest ? -1.7E308 : 1.7E308, 8); return VORAX_SUCCESS;
    case SQL_REAL: SetKey(key, smallest ? -3.4E38f : 3.4E38f, 4); return VORAX_SUCCESS;
    case SQL_TYPE_DATE:
      SetKey(key, smallest ? SQL_DATE_STRUCT{1753, 1, 1} : SQL_DATE_STRUCT{9999, 12, 31}, 6);
      return VORAX_SUCCESS;
    case SQL_TYPE_TIME:
      SetKey(key, smallest ? SQL_TIME_STRUCT{0, 0, 0} : SQL_TIME_STRUCT{23, 59, 59}, 6);
      return VORAX_SUCCESS;
    case SQL_TYPE_TIMESTAMP:
      SetKey(key,
             smallest ? SQL_TIMESTAMP_STRUCT{1753, 1, 1, 0, 0, 0, 0}
                      : SQL_TIMESTAMP_STRUCT{9999, 12, 31, 23, 59, 59, 99000000},
             16);
      return VORAX_SUCCESS;
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WVARCHAR: {
      std::fill(key.value.begin(), key.value.end(), '\0');
      // Ascending order starts from the empty string. Otherwise all bytes but the last become 'z':
      // an 11-byte buffer holds ten of them and a terminator, with an indicator of 10.
      const std::size_t length = smallest ? 0 : key.value.size() - 1;
      std::fill_n(key.value.begin(), length, 'z');
      key.indicator = static_cast<SQLLEN>(length);
      return VORAX_SUCCESS;
    }
    case SQL_BINARY:
    case SQL_VARBINARY:
      key.value[0] = 0;
      key.indicator = 0;
      return VORAX_SUCCESS;
    case SQL_GUID: {
      SQLGUID guid;
      std::memset(&guid, smallest ? 0x00 : 0xFF, sizeof guid);
      SetKey(key, guid, 4);
      return VORAX_SUCCESS;
    }
    default: return VORAX_ERROR;
  }
}

void StoreKeyValue(StatementRecord& record, const void* key, std::int32_t length) {
  KeyParameter& parameter = record.key;
  // A negative length is an ODBC marker such as SQL_NULL_DATA; the old bytes stay in the buffer.
  if (length < 0) {
    parameter.indicator = length;
    return;
  }
  // A 20-byte key for an 11-byte buffer is cut to 11, and the indicator says 11. After a shorter
  // key, older bytes may remain behind it, outside the length given.
  const auto copied = std::min(static_cast<std::size_t>(length), parameter.value.size());
  // With nothing to copy the pointer is not read, so key may be null for a zero length.
  if (copied > 0) std::memcpy(parameter.value.data(), key, copied);
  parameter.indicator = static_cast<SQLLEN>(copied);
}

}  // namespace voraxodbc
