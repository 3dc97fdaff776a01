/*
 * Gives every bound parameter a SQLLEN indicator for ODBC to use in place of the caller's 32-bit
 * one. Binding stores both in a slot under the marker number; refreshing copies the caller's
 * values in before an execution, and publishing copies output values back, clamped to 32 bits.
 * ODBC keeps the slot's address, so a slot must not move or vanish while bound.
 */
#include "ParameterIndicators.h"

#include <algorithm>
#include <limits>

#include "ReturnCodes.h"

namespace voraxodbc {

SQLRETURN BindParameterOn(SQLHSTMT statement, ParameterIndicators& indicators, const ParameterBinding& binding) {
  ParameterIndicator& slot = indicators[binding.number];
  slot.caller = binding.indicator;
  slot.inputOutputType = binding.inputOutputType;
  slot.value = binding.indicator ? *binding.indicator : 0;
  // Without a caller's indicator ODBC gets a null pointer, because a bound 0 would announce an
  // empty value.
  return Track(SQLBindParameter(statement, binding.number, binding.inputOutputType, binding.cType, binding.sqlType,
                                binding.columnSize, binding.decimalDigits, binding.value, binding.bufferLength,
                                binding.indicator ? &slot.value : nullptr));
}

void RefreshIndicators(ParameterIndicators& indicators) {
  for (auto& [number, slot] : indicators) {
    if (slot.caller) slot.value = *slot.caller;
  }
}

void PublishOutputIndicators(ParameterIndicators& indicators) {
  constexpr SQLLEN lowest = std::numeric_limits<std::int32_t>::min();
  constexpr SQLLEN highest = std::numeric_limits<std::int32_t>::max();
  for (auto& [number, slot] : indicators) {
    if (slot.caller && slot.inputOutputType != SQL_PARAM_INPUT) {
      *slot.caller = static_cast<std::int32_t>(std::clamp(slot.value, lowest, highest));
    }
  }
}

}  // namespace voraxodbc
