// The exports read handles from the caller's variables during the call.
#pragma once

#include "VoraxOdbc.h"

namespace voraxodbc {

template <typename Handle>
Handle HandleAt(const Handle* variable) {
  return variable ? *variable : nullptr;
}

}  // namespace voraxodbc
