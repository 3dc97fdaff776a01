// The error model of the data-access components and controls: one exception class carrying a
// negative error code, raised only through RaiseVORAXError, which writes the error log first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "VoraxOdbc.h"
#include "rtl/Exceptions.h"

namespace vorax {

class EVORAXError : public rtl::Exception {
 public:
  EVORAXError(std::string Message, std::int32_t ErrorCode) : Exception(std::move(Message)), errorCode_(ErrorCode) {}
  std::int32_t ErrorCode() const { return errorCode_; }

 private:
  std::int32_t errorCode_;
};

// Handle types of CheckVORAXResult, as ODBC numbers them.
inline constexpr std::int16_t htEnvironment = 1;
inline constexpr std::int16_t htConnection = 2;
inline constexpr std::int16_t htStatement = 3;

// Writes a "Hiba" entry to the error log, then raises EVORAXError whose message is Message,
// CR LF, "Komponens: " Component, " Hívó: " Caller. Caller names the check
// ("TVORAXDatabase.Open>2"), Component the component on whose behalf it runs.
[[noreturn]] void RaiseVORAXError(std::int32_t Code, std::string_view Message, std::string_view Caller,
                                  std::string_view Component);

// The same with the one "%s" of Pattern filled with Arg (Arg is never read as a pattern).
[[noreturn]] void RaiseVORAXErrorFmt(std::int32_t Code, std::string_view Pattern, std::string_view Arg,
                                     std::string_view Caller, std::string_view Component);

// -70013, the field that a table (a dataset) does not have.
[[noreturn]] void RaiseFieldNotFound(std::string_view TableName, std::string_view FieldName, std::string_view Caller,
                                     std::string_view Component);

// Inside a handler: writes the exception being handled to the error log as a "Hiba" entry with
// the component and the caller, unless it is an EVORAXError, whose raising wrote it already.
void LogHandledException(std::string_view Component, std::string_view Caller) noexcept;

// Passes the library results 1, 2 and 100 and raises every other one, with the ODBC
// diagnostics of the handle in the message where the code's text asks for them. Handle is the
// address of the caller's handle variable; HandleType one of htEnvironment, htConnection,
// htStatement.
void CheckVORAXResult(std::int16_t HandleType, SQLHANDLE* Handle, ResultCode Result, std::string_view Caller,
                      std::string_view Component);

}  // namespace vorax
