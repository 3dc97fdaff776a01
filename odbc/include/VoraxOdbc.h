/*
 * VoraxOdbc: a small interface of its own over the ODBC 3 call-level interface.
 *
 * Every export returns a ResultCode, never a raw ODBC return code. The caller registers its own
 * buffers per result column with VORAXBindCol; the library fetches into buffers of its own and
 * copies the current row into the registered buffers after every fetch and locate. Two-way
 * statements locate a key and scroll on both sides of it.
 *
 * Handles are plain ODBC handles. Exports that use an existing handle take the address of the
 * caller's handle variable; the freeing and disconnecting exports take the handle itself.
 * Texts are zero-terminated 8-bit strings (Windows-1250 in this system).
 *
 * The library keeps process-wide state without locks: call it from one thread only.
 */
#ifndef VORAX_ODBC_H
#define VORAX_ODBC_H

#include <stdint.h>

#include <sql.h>
#include <sqlext.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t ResultCode;

enum {
  VORAX_SUCCESS = 1,
  VORAX_SUCCESS_WITH_INFO = 2,
  VORAX_NO_DATA = 100,
  VORAX_HANDLE_NOT_CREATED = -1,
  VORAX_ERROR = -2,
  VORAX_INVALID_HANDLE = -3,
  VORAX_NEED_DATA = -4,

  /* Faults the library finds itself; -60002 and -60003 never leave the library. */
  VORAX_ERR_TEXT_TRUNCATED = -60000,
  VORAX_ERR_OUT_OF_MEMORY = -60001,
  VORAX_ERR_STATEMENT_NOT_FOUND = -60002,
  VORAX_ERR_REGISTRY_EMPTY = -60003,
  VORAX_ERR_INTERNAL = -60004,
  VORAX_ERR_UNSUPPORTED_TYPE = -60005,
  VORAX_ERR_ROWSET_AFTER_EXECUTE = -60006,
  VORAX_ERR_NO_SUCH_COLUMN = -60007,
  VORAX_ERR_TYPE_MISMATCH = -60008,
  VORAX_ERR_LENGTH_MISMATCH = -60009,
  VORAX_ERR_NULL_TARGET = -60010,
  VORAX_ERR_NO_RESULT_COLUMNS = -60011,
  VORAX_ERR_NO_SUCH_STATEMENT = -60012,
  VORAX_ERR_NOT_EXECUTED = -60013,
  VORAX_ERR_ROW_ERROR = -60014,
  VORAX_ERR_NOT_PREPARED = -60015,
  VORAX_ERR_KEY_PARAMETER = -60016,
  VORAX_ERR_EXECDIRECT_TWO_WAY = -60017,
  VORAX_ERR_LOCATE_ONE_WAY = -60018,
  VORAX_ERR_INVALID_DIRECTION = -60019
};

/* CloseMode of VORAXCloseCursor: 1 keeps a prepared statement prepared and bound; any other
 * value releases the result columns. */
enum { VORAX_CLOSE_KEEP = 1, VORAX_CLOSE_RELEASE = 2 };

/* The exports, in the order of their ordinals (2 to 38). */
ResultCode VORAXCreateEnvironment(SQLHENV* environment);
ResultCode VORAXFreeEnvironment(SQLHENV environment);
ResultCode VORAXCreateConnection(SQLHENV* environment, SQLHDBC* connection);
ResultCode VORAXFreeConnection(SQLHDBC connection);
ResultCode VORAXConnect(SQLHDBC* connection, char* connectionText, int16_t* length, SQLHWND window);
ResultCode VORAXDisconnect(SQLHDBC connection);
ResultCode VORAXSetConnectionParameters(SQLHDBC* connection, int32_t attribute, SQLPOINTER value);
ResultCode VORAXGetConnectionParameters(SQLHDBC* connection, int32_t attribute, SQLPOINTER value, int32_t bufferLength,
                                        int32_t* length);
ResultCode VORAXGetDataSources(SQLHENV* environment, int16_t direction, char* name, int16_t nameSize, char* description,
                               int16_t descriptionSize);
ResultCode VORAXGetDiagRec(int16_t handleType, SQLHANDLE* handle, int16_t record, char* sqlState, int32_t* nativeError,
                           char* message, int16_t messageSize, int16_t* messageLength);
ResultCode VORAXGetDiag2Rec(int16_t handleType, SQLHANDLE* handle, int16_t record, char* sqlState, int32_t* nativeError,
                            char* message, int16_t messageSize, int16_t* messageLength);
ResultCode VORAXCreateStatement(SQLHDBC* connection, SQLHSTMT* statement, int16_t twoWay);
ResultCode VORAXFreeStatement(SQLHSTMT statement);
ResultCode VORAXGetTables(SQLHSTMT* statement, char* catalog, int16_t catalogLength, char* schema, int16_t schemaLength,
                          char* table, int16_t tableLength, char* tableType, int16_t tableTypeLength);
ResultCode VORAXPrepare(SQLHSTMT* statement, const char* selectFrom, const char* where, const char* equalityColumn,
                        const char* searchColumn, const char* groupBy, int16_t sortDirection, const char* orderBy,
                        const char* trailer);
ResultCode VORAXExecute(SQLHSTMT* statement);
ResultCode VORAXExecDirect(SQLHSTMT* statement, const char* sql);
ResultCode VORAXCloseCursor(SQLHSTMT* statement, int16_t closeMode);
ResultCode VORAXSetStatementParameters(SQLHSTMT* statement, int32_t attribute, SQLPOINTER value, int32_t stringLength);
ResultCode VORAXGetStatementParameters(SQLHSTMT* statement, int32_t attribute, SQLPOINTER value, int32_t bufferLength,
                                       int32_t* length);
ResultCode VORAXNumResultCols(SQLHSTMT* statement, int16_t* count);
ResultCode VORAXDescribeCol(SQLHSTMT* statement, int16_t column, char* name, int16_t nameSize, int16_t* nameLength,
                            int16_t* sqlType, int32_t* elementSize, int16_t* decimalDigits, int16_t* nullable);
ResultCode VORAXBindCol(SQLHSTMT* statement, int16_t column, int16_t cType, void* target, int32_t bufferLength,
                        int32_t* indicator);
ResultCode VORAXFetch(SQLHSTMT* statement, int16_t orientation, int32_t offset);
ResultCode VORAXGetInfo(SQLHDBC* connection, int16_t infoType, SQLPOINTER value, int16_t bufferLength, int16_t* length);
ResultCode VORAXCommit(int16_t handleType, SQLHANDLE* handle);
ResultCode VORAXRollback(int16_t handleType, SQLHANDLE* handle);
ResultCode VORAXDescribeParam(SQLHSTMT* statement, int16_t number, int16_t* sqlType, uint32_t* columnSize,
                              int16_t* decimalDigits, int16_t* nullable);
ResultCode VORAXNumParams(SQLHSTMT* statement, int16_t* count);
ResultCode VORAXBindParameter(SQLHSTMT* statement, int16_t number, int16_t inputOutputType, int16_t cType,
                              int16_t sqlType, uint32_t columnSize, int16_t decimalDigits, SQLPOINTER value,
                              int32_t bufferLength, int32_t* indicator, int16_t alsoReverse);
ResultCode VORAXLocate(SQLHSTMT* statement, const void* key, int32_t length);
ResultCode VORAXEOF(SQLHSTMT* statement, int32_t* flag);
ResultCode VORAXBOF(SQLHSTMT* statement, int32_t* flag);
ResultCode VORAXGetSearchFieldNum(SQLHSTMT* statement, int32_t* number);
ResultCode VORAXRowCount(SQLHSTMT* statement, int32_t* count);
ResultCode VORAXConfigDataSource(int16_t request, const char* driver, const char* attributes);
ResultCode VORAXParamData(SQLHSTMT* statement, SQLPOINTER* value);

#ifdef __cplusplus
}
#endif

#endif
