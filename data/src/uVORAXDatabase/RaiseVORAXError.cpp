#include <exception>

#include "rtl/Conversions.h"
#include "rtl/Cp1250.h"
#include "rtl/Format.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/ErrorLog.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {

void RaiseVORAXError(std::int32_t Code, std::string_view Message, std::string_view Caller, std::string_view Component) {
  std::string entry = rtl::IntToStr(Code);
  entry.append(" ").append(Message).append(" /komponens: ").append(Component);
  entry.append(rtl::W(" hívó:")).append(Caller).append("/");
  WriteErrorLog("Hiba", entry);

  std::string message(Message);
  message.append("\r\nKomponens: ").append(Component).append(rtl::W(" Hívó: ")).append(Caller);
  throw EVORAXError(std::move(message), Code);
}

void RaiseVORAXErrorFmt(std::int32_t Code, std::string_view Pattern, std::string_view Arg, std::string_view Caller,
                        std::string_view Component) {
  RaiseVORAXError(Code, rtl::Format(Pattern, Arg), Caller, Component);
}

void RaiseFieldNotFound(std::string_view TableName, std::string_view FieldName, std::string_view Caller,
                        std::string_view Component) {
  RaiseVORAXError(VORAX_ERR_FIELD_NOT_FOUND, rtl::Format(VORAXMessage(VORAX_ERR_FIELD_NOT_FOUND), TableName, FieldName),
                  Caller, Component);
}

void LogHandledException(std::string_view Component, std::string_view Caller) noexcept {
  try {
    throw;
  } catch (const EVORAXError&) {
  } catch (const std::exception& e) {
    std::string entry(e.what());
    entry.append(" /komponens: ").append(Component).append(rtl::W(" hívó:")).append(Caller).append("/");
    WriteErrorLog("Hiba", entry);
  } catch (...) {}
}

}  // namespace vorax
