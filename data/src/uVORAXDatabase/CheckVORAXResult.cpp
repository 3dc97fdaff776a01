#include <array>

#include "uVORAXConsts.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {
namespace {

using DiagnosticReader = ResultCode (*)(int16_t, SQLHANDLE*, int16_t, char*, int32_t*, char*, int16_t, int16_t*);

// Appends "<mark>[SQLSTATE] message" and a CR for each diagnostic record, from record 1 while
// records are read. Any other answer ends the list: no data, a failure, and the refusals of a
// handle without such records (an invalid handle, a one-way or no statement), so a reader
// that keeps failing cannot hold the loop.
void AppendRecords(std::string& text, DiagnosticReader read, std::int16_t handleType, SQLHANDLE* handle,
                   std::string_view mark) {
  std::array<char, 6> sqlState{};
  std::array<char, 256> message{};
  std::int32_t nativeError = 0;
  std::int16_t messageLength = 0;
  for (std::int16_t record = 1;; ++record) {
    const ResultCode result = read(handleType, handle, record, sqlState.data(), &nativeError, message.data(),
                                   static_cast<std::int16_t>(message.size()), &messageLength);
    if (result != VORAX_SUCCESS && result != VORAX_SUCCESS_WITH_INFO) return;
    sqlState.back() = '\0';
    message.back() = '\0';
    text.append(mark).append("[").append(sqlState.data()).append("] ").append(message.data()).append("\r");
  }
}

std::string GetDiagnostics(std::int16_t handleType, SQLHANDLE* handle) {
  std::string text;
  AppendRecords(text, VORAXGetDiagRec, handleType, handle, "");
  AppendRecords(text, VORAXGetDiag2Rec, handleType, handle, "*2*");
  return text;
}

bool CarriesDiagnostics(ResultCode result) {
  switch (result) {
    case VORAX_HANDLE_NOT_CREATED:
    case VORAX_INVALID_HANDLE:
    case VORAX_NEED_DATA:
    case VORAX_ERR_INTERNAL:
    case VORAX_ERR_NO_SUCH_COLUMN:
    case VORAX_ERR_TYPE_MISMATCH:
    case VORAX_ERR_LENGTH_MISMATCH:
    case VORAX_ERR_NULL_TARGET:
    case VORAX_ERR_NO_SUCH_STATEMENT:
    case VORAX_ERR_NOT_EXECUTED:
    case VORAX_ERR_NOT_PREPARED: return true;
    default: return false;
  }
}

}  // namespace

void CheckVORAXResult(std::int16_t HandleType, SQLHANDLE* Handle, ResultCode Result, std::string_view Caller,
                      std::string_view Component) {
  if (Result == VORAX_SUCCESS || Result == VORAX_SUCCESS_WITH_INFO || Result == VORAX_NO_DATA) return;

  if (CarriesDiagnostics(Result)) {
    const std::int32_t code = Result == VORAX_NEED_DATA ? VORAX_ERR_NEEDS_DATA : Result;
    RaiseVORAXError(code, VORAXMessage(code) + "\r" + GetDiagnostics(HandleType, Handle), Caller, Component);
  }

  if (Result == VORAX_ERROR) {
    const std::string diagnostics = GetDiagnostics(HandleType, Handle);
    // The SQLSTATE of the first record stands between "[" and "]" at the start.
    const std::string sqlState = diagnostics.size() > 1 ? diagnostics.substr(1, 5) : std::string();
    if (sqlState == "23000")
      RaiseVORAXError(VORAX_ERR_INTEGRITY_VIOLATION, VORAXMessage(VORAX_ERR_INTEGRITY_VIOLATION) + "\r" + diagnostics,
                      Caller, Component);
    if (sqlState == "IM008")
      RaiseVORAXError(VORAX_ERR_CONNECT_REFUSED, VORAXMessage(VORAX_ERR_CONNECT_REFUSED), Caller, Component);
    if (sqlState == "08S01")
      RaiseVORAXError(VORAX_ERR_LINK_FAILURE, VORAXMessage(VORAX_ERR_LINK_FAILURE), Caller, Component);
    RaiseVORAXError(VORAX_ERROR, VORAXMessage(VORAX_ERROR) + "\r" + diagnostics, Caller, Component);
  }

  RaiseVORAXError(VORAX_ERR_UNKNOWN_RESULT, VORAXMessage(VORAX_ERR_UNKNOWN_RESULT) + "\r", Caller, Component);
}

}  // namespace vorax
