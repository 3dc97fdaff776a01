// What every driver handle shares: a tag that tells a live handle of the right kind, and
// its diagnostics. Entry points run their work through Guarded(), which turns a thrown
// SqlError into SQL_ERROR with its record.
#pragma once

#include <sql.h>

#include <cstdint>
#include <new>

#include "driver/Diagnostics.h"

namespace sqlserver {

enum class HandleKind : std::uint32_t {
  Environment = 0x56454e56,
  Connection = 0x5644424e,
  Statement = 0x5653544d,
  Freed = 0,
};

struct HandleBase {
  explicit HandleBase(HandleKind k) : kind(k) {}
  ~HandleBase() { kind = HandleKind::Freed; }
  HandleKind kind;
  Diagnostics diagnostics;
};

// The handle as T, or null when it is not a live handle of T's kind.
template <typename T>
T* FromHandle(SQLHANDLE handle) {
  auto* base = static_cast<HandleBase*>(handle);
  return base != nullptr && base->kind == T::kKind ? static_cast<T*>(base) : nullptr;
}

template <typename Body>
SQLRETURN Guarded(HandleBase& handle, Body body) {
  handle.diagnostics.Clear();
  SQLRETURN rc = SQL_ERROR;
  try {
    rc = body();
  } catch (const SqlError& e) {
    handle.diagnostics.Add(e.Record());
  } catch (const std::bad_alloc&) {
    handle.diagnostics.Add(DiagRecord{"HY001", 0, DriverMessage("Memory allocation error")});
  } catch (const std::exception& e) {
    handle.diagnostics.Add(DiagRecord{"HY000", 0, DriverMessage(e.what())});
  }
  handle.diagnostics.SetReturnCode(rc);
  return rc;
}

}  // namespace sqlserver
