/*
 * Answers diagnostic queries from the records and return code that earlier calls left on a handle.
 * It posts no records of its own, so a cut text shows only in the return code and the reported
 * length. Record numbers start at 1, and a number past the last record gives SQL_NO_DATA, which
 * lets a caller loop until the records run out.
 */
#include "driver/odbc/DiagnosticFields.h"

#include <cstring>

#include "driver/odbc/Handle.h"
#include "driver/odbc/OdbcText.h"
#include "driver/odbc/Statement.h"

namespace sqlserver {

namespace {

// CopyText returns true when the text was cut. No 01004 record is added, as that would change the
// very list being read.
SQLRETURN Text(const std::string& value, SQLPOINTER buffer, SQLSMALLINT bufferLength, SQLSMALLINT* length) {
  return CopyText(value, buffer, bufferLength, length) ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
}

// T sets how many bytes are written, so each call must name the exact type that ODBC defines for
// the field. A null buffer is accepted and skipped.
template <typename T>
SQLRETURN Number(SQLPOINTER buffer, T value) {
  if (buffer != nullptr) *static_cast<T*>(buffer) = value;
  return SQL_SUCCESS;
}

}  // namespace

SQLRETURN GetDiagnosticRecord(HandleBase& handle, SQLSMALLINT record, SQLCHAR* sqlState, SQLINTEGER* nativeError,
                              SQLCHAR* message, SQLSMALLINT bufferLength, SQLSMALLINT* textLength) {
  // Must precede the cast to size_t below, which would turn a negative number into a huge one.
  if (record <= 0) return SQL_ERROR;
  if (bufferLength < 0) return SQL_ERROR;
  const auto& records = handle.diagnostics.Records();
  if (static_cast<std::size_t>(record) > records.size()) return SQL_NO_DATA;
  const DiagRecord& r = records[static_cast<std::size_t>(record) - 1];
  // Copies five characters and the terminator, so the stored state must be five characters long
  // and the caller's buffer must hold six bytes.
  if (sqlState != nullptr) std::memcpy(sqlState, r.sqlState.c_str(), 6);
  if (nativeError != nullptr) *nativeError = r.nativeError;
  return CopyText(r.message, message, bufferLength, textLength) ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
}

SQLRETURN GetDiagnosticField(HandleBase& handle, SQLSMALLINT record, SQLSMALLINT field, SQLPOINTER info,
                             SQLSMALLINT bufferLength, SQLSMALLINT* stringLength) {
  const Diagnostics& d = handle.diagnostics;
  // These header fields describe the handle as a whole, so they are answered before `record` is
  // looked at; 0 is fine here.
  switch (field) {
    case SQL_DIAG_NUMBER: return Number<SQLINTEGER>(info, static_cast<SQLINTEGER>(d.Records().size()));
    case SQL_DIAG_RETURNCODE: return Number<SQLRETURN>(info, d.ReturnCode());
    case SQL_DIAG_CURSOR_ROW_COUNT:
    case SQL_DIAG_ROW_COUNT: {
      // The kind check makes the downcast below valid; other handles have no row count.
      if (handle.kind != HandleKind::Statement) return SQL_ERROR;
      auto& statement = static_cast<Statement&>(handle);
      // Stays -1, meaning unknown, when RowCount throws. The exception must not escape, since it
      // would replace the answer to a diagnostic query.
      SQLLEN count = -1;
      try {
        count = statement.RowCount();
      } catch (const SqlError&) {}
      return Number<SQLLEN>(info, count);
    }
    case SQL_DIAG_DYNAMIC_FUNCTION: return Text("", info, bufferLength, stringLength);
    case SQL_DIAG_DYNAMIC_FUNCTION_CODE: return Number<SQLINTEGER>(info, SQL_DIAG_UNKNOWN_STATEMENT);
    default: break;
  }
  // From here on the fields belong to one record, so the number must name an existing one.
  if (record <= 0) return SQL_ERROR;
  if (static_cast<std::size_t>(record) > d.Records().size()) return SQL_NO_DATA;
  const DiagRecord& r = d.Records()[static_cast<std::size_t>(record) - 1];
  switch (field) {
    case SQL_DIAG_SQLSTATE: return Text(r.sqlState, info, bufferLength, stringLength);
    case SQL_DIAG_NATIVE: return Number<SQLINTEGER>(info, r.nativeError);
    case SQL_DIAG_MESSAGE_TEXT: return Text(r.message, info, bufferLength, stringLength);
    case SQL_DIAG_CLASS_ORIGIN:
    case SQL_DIAG_SUBCLASS_ORIGIN:
      // rfind with position 0 is a prefix test: "IM002" gives "ODBC 3.0", "08001" gives "ISO
      // 9075".
      return Text(r.sqlState.rfind("IM", 0) == 0 ? "ODBC 3.0" : "ISO 9075", info, bufferLength, stringLength);
    case SQL_DIAG_CONNECTION_NAME:
    case SQL_DIAG_SERVER_NAME: return Text("", info, bufferLength, stringLength);
    case SQL_DIAG_ROW_NUMBER: return Number<SQLLEN>(info, r.rowNumber);
    case SQL_DIAG_COLUMN_NUMBER: return Number<SQLINTEGER>(info, r.columnNumber);
    default: return SQL_ERROR;
  }
}

}  // namespace sqlserver
