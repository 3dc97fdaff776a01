/*
 * Implements the get and set sides of the ODBC environment, connection and statement attributes. A
 * setter receives a pointer-sized argument, which it reads either as an integer or as an address,
 * and then stores it on the handle object, accepts it without storing it, downgrades it with a
 * warning, or throws an error. The getters read the same handle fields back, or answer with a
 * constant where the setter keeps nothing, so the two switches for a handle have to be changed
 * together. Refusals leave as thrown SqlError values, while downgrades return normally with a
 * record in the handle's diagnostics.
 */
#include "driver/odbc/Attributes.h"

#include <cstdint>
#include <string>

#include "driver/odbc/Connection.h"
#include "driver/odbc/Environment.h"
#include "driver/odbc/OdbcText.h"
#include "driver/odbc/Statement.h"

namespace sqlserver {

namespace {

// ODBC passes integer attributes inside the pointer argument itself, so the address is the value
// and is never dereferenced. Going through uintptr_t keeps every bit before the conversion to
// SQLULEN.
SQLULEN Integer(SQLPOINTER value) { return static_cast<SQLULEN>(reinterpret_cast<std::uintptr_t>(value)); }

// T fixes how many bytes land in the application's variable, so each caller names it explicitly.
// On a 64-bit build SQLULEN writes 8 bytes and SQLUINTEGER writes 4; choosing the wider one for a
// 4-byte attribute would overwrite the memory next to it.
template <typename T>
SQLRETURN Put(SQLPOINTER target, T value) {
  // A null target still counts as success; there is just nothing to store.
  if (target != nullptr) *static_cast<T*>(target) = value;
  return SQL_SUCCESS;
}

// HY092 is for an identifier the switch does not handle, HY024 for a known attribute with an
// unacceptable value, and HYC00 for a known attribute or value that is not supported.
SqlError InvalidAttribute() { return DriverError("HY092", "Invalid attribute/option identifier"); }
SqlError InvalidValue() { return DriverError("HY024", "Invalid attribute value"); }
SqlError NotImplemented() { return DriverError("HYC00", "Optional feature not implemented"); }

// For requests that are granted only in a reduced form. The call succeeds with 01S02 in the
// diagnostics, and the application can read the attribute back to learn what is in effect.
SQLRETURN Changed(Diagnostics& diagnostics) {
  diagnostics.AddWarning("01S02", 0, DriverMessage("Option value changed"));
  return SQL_SUCCESS_WITH_INFO;
}

}  // namespace

SQLRETURN SetEnvironmentAttribute(Environment& env, SQLINTEGER attribute, SQLPOINTER value) {
  switch (attribute) {
    case SQL_ATTR_ODBC_VERSION: {
      // Narrowed to SQLINTEGER before the comparison because the version constants and the getter
      // both use that type.
      auto version = static_cast<SQLINTEGER>(Integer(value));
      if (version != SQL_OV_ODBC2 && version != SQL_OV_ODBC3 && version != SQL_OV_ODBC3_80) throw InvalidValue();
      env.odbcVersion = version;
      return SQL_SUCCESS;
    }
    case SQL_ATTR_OUTPUT_NTS:
      // Only null-terminated output is offered, so asking for true is a no-op and anything else is
      // HYC00.
      if (Integer(value) != SQL_TRUE) throw NotImplemented();
      return SQL_SUCCESS;
    // Pooling settings are accepted whatever their value and are not stored; the getter goes on
    // reporting pooling off and strict matching.
    case SQL_ATTR_CONNECTION_POOLING:
    case SQL_ATTR_CP_MATCH: return SQL_SUCCESS;
    default: throw InvalidAttribute();
  }
}

SQLRETURN GetEnvironmentAttribute(Environment& env, SQLINTEGER attribute, SQLPOINTER value) {
  switch (attribute) {
    case SQL_ATTR_ODBC_VERSION: return Put<SQLINTEGER>(value, env.odbcVersion);
    case SQL_ATTR_OUTPUT_NTS: return Put<SQLINTEGER>(value, SQL_TRUE);
    case SQL_ATTR_CONNECTION_POOLING: return Put<SQLUINTEGER>(value, SQL_CP_OFF);
    case SQL_ATTR_CP_MATCH: return Put<SQLUINTEGER>(value, SQL_CP_STRICT_MATCH);
    default: throw InvalidAttribute();
  }
}

// The length argument matters only for the catalog name, the one string attribute here. All other
// cases treat the pointer as an integer or ignore it.
SQLRETURN SetConnectionAttribute(Connection& c, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length) {
  switch (attribute) {
    case SQL_ATTR_AUTOCOMMIT: {
      SQLULEN on = Integer(value);
      // The value is checked before the connection is touched, so a bad one leaves the current
      // mode as it was.
      if (on != SQL_AUTOCOMMIT_ON && on != SQL_AUTOCOMMIT_OFF) throw InvalidValue();
      // Goes through a method instead of assigning the field, unlike the plain settings below.
      c.SetAutocommit(on == SQL_AUTOCOMMIT_ON);
      return SQL_SUCCESS;
    }
    case SQL_ATTR_TXN_ISOLATION: {
      SQLULEN level = Integer(value);
      // The isolation constants are separate bits, so each is compared by equality; a combination
      // of two levels is rejected with HY024.
      if (level != SQL_TXN_READ_UNCOMMITTED && level != SQL_TXN_READ_COMMITTED && level != SQL_TXN_REPEATABLE_READ &&
          level != SQL_TXN_SERIALIZABLE)
        throw InvalidValue();
      c.transactionIsolation = static_cast<SQLUINTEGER>(level);
      return SQL_SUCCESS;
    }
    case SQL_ATTR_CURRENT_CATALOG:
      c.SetCurrentCatalog(InputText(static_cast<const SQLCHAR*>(value), length));
      // The return code comes from the connection's diagnostics and is not a fixed SQL_SUCCESS, as
      // the catalog change is the one case here that asks them for it.
      return c.diagnostics.Success();
    // Timeouts, access mode and packet size are kept as given, narrowed to 32 bits, with no range
    // check at this point.
    case SQL_ATTR_LOGIN_TIMEOUT: c.loginTimeout = static_cast<SQLUINTEGER>(Integer(value)); return SQL_SUCCESS;
    case SQL_ATTR_CONNECTION_TIMEOUT:
      c.connectionTimeout = static_cast<SQLUINTEGER>(Integer(value));
      return SQL_SUCCESS;
    case SQL_ATTR_ACCESS_MODE: c.accessMode = static_cast<SQLUINTEGER>(Integer(value)); return SQL_SUCCESS;
    case SQL_ATTR_PACKET_SIZE: c.packetSize = static_cast<SQLUINTEGER>(Integer(value)); return SQL_SUCCESS;
    case SQL_ATTR_QUIET_MODE: return SQL_SUCCESS;
    case SQL_ATTR_ASYNC_ENABLE:
      // Asynchronous execution cannot be turned on. The request gets a warning instead of an
      // error, and the getter keeps answering off.
      if (Integer(value) != SQL_ASYNC_ENABLE_OFF) return Changed(c.diagnostics);
      return SQL_SUCCESS;
    case SQL_ATTR_ODBC_CURSORS: return SQL_SUCCESS;
    // These are recognised but unsupported, hence HYC00 and not the HY092 of the default case.
    case SQL_ATTR_TRACE:
    case SQL_ATTR_TRACEFILE:
    case SQL_ATTR_TRANSLATE_LIB:
    case SQL_ATTR_TRANSLATE_OPTION: throw NotImplemented();
    default: throw InvalidAttribute();
  }
}

SQLRETURN GetConnectionAttribute(Connection& c, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                 SQLINTEGER* length) {
  switch (attribute) {
    case SQL_ATTR_AUTOCOMMIT: return Put<SQLUINTEGER>(value, c.autocommit ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF);
    case SQL_ATTR_TXN_ISOLATION: return Put<SQLUINTEGER>(value, c.transactionIsolation);
    case SQL_ATTR_CURRENT_CATALOG:
      // CopyText returns true when the name did not fit. That becomes a truncation record plus
      // SQL_SUCCESS_WITH_INFO, so the application knows to retry with a larger buffer.
      if (CopyText(c.CurrentCatalog(), value, bufferLength, length)) {
        NoteTruncation(c.diagnostics);
        return SQL_SUCCESS_WITH_INFO;
      }
      return SQL_SUCCESS;
    case SQL_ATTR_LOGIN_TIMEOUT: return Put<SQLUINTEGER>(value, c.loginTimeout);
    case SQL_ATTR_CONNECTION_TIMEOUT: return Put<SQLUINTEGER>(value, c.connectionTimeout);
    case SQL_ATTR_ACCESS_MODE: return Put<SQLUINTEGER>(value, c.accessMode);
    case SQL_ATTR_PACKET_SIZE: return Put<SQLUINTEGER>(value, c.packetSize);
    case SQL_ATTR_ASYNC_ENABLE: return Put<SQLULEN>(value, SQL_ASYNC_ENABLE_OFF);
    // The attribute asks whether the connection is dead, so the sense is inverted: a connected
    // handle answers SQL_CD_FALSE.
    case SQL_ATTR_CONNECTION_DEAD: return Put<SQLUINTEGER>(value, c.Connected() ? SQL_CD_FALSE : SQL_CD_TRUE);
    default: throw InvalidAttribute();
  }
}

SQLRETURN SetStatementAttribute(Statement& s, SQLINTEGER attribute, SQLPOINTER value) {
  StatementAttributes& a = s.attributes;
  // Computed for every attribute, but used only by the integer ones; the pointer attributes below
  // cast the original argument instead.
  SQLULEN n = Integer(value);
  switch (attribute) {
    case SQL_ATTR_CURSOR_TYPE:
      // The cursor type cannot change under an open cursor. This test comes before the value
      // check, so an open cursor gives 24000 even when the requested type is also invalid.
      if (s.CursorOpen()) throw DriverError("24000", "Invalid cursor state");
      if (n != SQL_CURSOR_FORWARD_ONLY && n != SQL_CURSOR_STATIC && n != SQL_CURSOR_KEYSET_DRIVEN &&
          n != SQL_CURSOR_DYNAMIC)
        throw InvalidValue();
      a.cursorType = n;
      return SQL_SUCCESS;
    case SQL_ATTR_CONCURRENCY:
      // Results are read-only snapshots; positioned updates are not offered.
      if (n != SQL_CONCUR_READ_ONLY) {
        // The stored value is put back to read-only so that the getter agrees with the warning.
        a.concurrency = SQL_CONCUR_READ_ONLY;
        return Changed(s.diagnostics);
      }
      return SQL_SUCCESS;
    case SQL_ATTR_CURSOR_SCROLLABLE:
      // Scrollability is not stored separately; it is derived from the cursor type. Asking for
      // scrollable turns forward-only into static but leaves a static, keyset or dynamic cursor
      // alone, and asking for nonscrollable resets the type to forward-only.
      if (n == SQL_SCROLLABLE && a.cursorType == SQL_CURSOR_FORWARD_ONLY) a.cursorType = SQL_CURSOR_STATIC;
      if (n == SQL_NONSCROLLABLE) a.cursorType = SQL_CURSOR_FORWARD_ONLY;
      return SQL_SUCCESS;
    case SQL_ATTR_CURSOR_SENSITIVITY: a.cursorSensitivity = n; return SQL_SUCCESS;
    // Both identifiers set the same field, so the later call wins whichever one is used. Zero is
    // refused because a rowset holds at least one row.
    case SQL_ATTR_ROW_ARRAY_SIZE:
    case SQL_ROWSET_SIZE:
      if (n == 0) throw InvalidValue();
      a.rowArraySize = n;
      return SQL_SUCCESS;
    case SQL_ATTR_ROW_BIND_TYPE: a.rowBindType = n; return SQL_SUCCESS;
    // For the pointer attributes only the address is kept. The application's variable has to stay
    // alive for as long as the statement may use it, and a null pointer clears the setting.
    case SQL_ATTR_ROW_BIND_OFFSET_PTR: a.rowBindOffset = static_cast<SQLULEN*>(value); return SQL_SUCCESS;
    case SQL_ATTR_ROW_STATUS_PTR: a.rowStatus = static_cast<SQLUSMALLINT*>(value); return SQL_SUCCESS;
    case SQL_ATTR_ROWS_FETCHED_PTR: a.rowsFetched = static_cast<SQLULEN*>(value); return SQL_SUCCESS;
    case SQL_ATTR_PARAM_BIND_TYPE:
      // Parameters are bound column by column only; a row-wise structure size is refused outright,
      // not downgraded.
      if (n != SQL_PARAM_BIND_BY_COLUMN) throw NotImplemented();
      return SQL_SUCCESS;
    case SQL_ATTR_PARAM_BIND_OFFSET_PTR: a.paramBindOffset = static_cast<SQLULEN*>(value); return SQL_SUCCESS;
    case SQL_ATTR_PARAM_STATUS_PTR: a.paramStatus = static_cast<SQLUSMALLINT*>(value); return SQL_SUCCESS;
    case SQL_ATTR_PARAMS_PROCESSED_PTR: a.paramsProcessed = static_cast<SQLULEN*>(value); return SQL_SUCCESS;
    case SQL_ATTR_PARAMSET_SIZE:
      // One set of parameter values per execution.
      if (n != 1) return Changed(s.diagnostics);
      return SQL_SUCCESS;
    case SQL_ATTR_MAX_ROWS: a.maxRows = n; return SQL_SUCCESS;
    case SQL_ATTR_MAX_LENGTH: a.maxLength = n; return SQL_SUCCESS;
    case SQL_ATTR_QUERY_TIMEOUT: a.queryTimeout = n; return SQL_SUCCESS;
    case SQL_ATTR_NOSCAN: a.noScan = n; return SQL_SUCCESS;
    case SQL_ATTR_RETRIEVE_DATA: a.retrieveData = n; return SQL_SUCCESS;
    case SQL_ATTR_KEYSET_SIZE: a.keysetSize = n; return SQL_SUCCESS;
    case SQL_ATTR_USE_BOOKMARKS:
      if (n != SQL_UB_OFF) throw NotImplemented();
      return SQL_SUCCESS;
    case SQL_ATTR_ASYNC_ENABLE:
      if (n != SQL_ASYNC_ENABLE_OFF) return Changed(s.diagnostics);
      return SQL_SUCCESS;
    case SQL_ATTR_ENABLE_AUTO_IPD:
    case SQL_ATTR_SIMULATE_CURSOR: return SQL_SUCCESS;
    default: throw InvalidAttribute();
  }
}

SQLRETURN GetStatementAttribute(Statement& s, SQLINTEGER attribute, SQLPOINTER value) {
  const StatementAttributes& a = s.attributes;
  // Integers are written as SQLULEN and addresses as SQLPOINTER, both pointer-sized, so the
  // application's variable must be that wide.
  switch (attribute) {
    case SQL_ATTR_CURSOR_TYPE: return Put<SQLULEN>(value, a.cursorType);
    case SQL_ATTR_CONCURRENCY: return Put<SQLULEN>(value, a.concurrency);
    case SQL_ATTR_CURSOR_SCROLLABLE:
      // The reverse of the setter's derivation: every type other than forward-only counts as
      // scrollable.
      return Put<SQLULEN>(value, a.cursorType == SQL_CURSOR_FORWARD_ONLY ? SQL_NONSCROLLABLE : SQL_SCROLLABLE);
    case SQL_ATTR_CURSOR_SENSITIVITY: return Put<SQLULEN>(value, a.cursorSensitivity);
    case SQL_ATTR_ROW_ARRAY_SIZE:
    case SQL_ROWSET_SIZE: return Put<SQLULEN>(value, a.rowArraySize);
    case SQL_ATTR_ROW_BIND_TYPE: return Put<SQLULEN>(value, a.rowBindType);
    case SQL_ATTR_ROW_BIND_OFFSET_PTR: return Put<SQLPOINTER>(value, a.rowBindOffset);
    case SQL_ATTR_ROW_STATUS_PTR: return Put<SQLPOINTER>(value, a.rowStatus);
    case SQL_ATTR_ROWS_FETCHED_PTR: return Put<SQLPOINTER>(value, a.rowsFetched);
    case SQL_ATTR_PARAM_BIND_TYPE: return Put<SQLULEN>(value, SQL_PARAM_BIND_BY_COLUMN);
    case SQL_ATTR_PARAM_BIND_OFFSET_PTR: return Put<SQLPOINTER>(value, a.paramBindOffset);
    case SQL_ATTR_PARAM_STATUS_PTR: return Put<SQLPOINTER>(value, a.paramStatus);
    case SQL_ATTR_PARAMS_PROCESSED_PTR: return Put<SQLPOINTER>(value, a.paramsProcessed);
    case SQL_ATTR_PARAMSET_SIZE: return Put<SQLULEN>(value, 1);
    case SQL_ATTR_MAX_ROWS: return Put<SQLULEN>(value, a.maxRows);
    case SQL_ATTR_MAX_LENGTH: return Put<SQLULEN>(value, a.maxLength);
    case SQL_ATTR_QUERY_TIMEOUT: return Put<SQLULEN>(value, a.queryTimeout);
    case SQL_ATTR_NOSCAN: return Put<SQLULEN>(value, a.noScan);
    case SQL_ATTR_RETRIEVE_DATA: return Put<SQLULEN>(value, a.retrieveData);
    case SQL_ATTR_KEYSET_SIZE: return Put<SQLULEN>(value, a.keysetSize);
    case SQL_ATTR_USE_BOOKMARKS: return Put<SQLULEN>(value, SQL_UB_OFF);
    case SQL_ATTR_ASYNC_ENABLE: return Put<SQLULEN>(value, SQL_ASYNC_ENABLE_OFF);
    case SQL_ATTR_ROW_NUMBER: return Put<SQLULEN>(value, s.RowNumber());
    case SQL_ATTR_APP_ROW_DESC:
    case SQL_ATTR_APP_PARAM_DESC:
    case SQL_ATTR_IMP_ROW_DESC:
    case SQL_ATTR_IMP_PARAM_DESC:
      // The driver manager asks for all four on every new statement and keeps descriptors of
      // its own when the driver has none: an answer on that path, not an exception.
      s.diagnostics.Add(InvalidAttribute().Record());
      // The HY092 record has just been added by hand, so the plain return code is enough.
      return SQL_ERROR;
    default: throw InvalidAttribute();
  }
}

}  // namespace sqlserver
