// The EVORAXError that a call raises; a test failure when it raises none.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax::testing {

inline EVORAXError Raised(const std::function<void()>& call) {
  try {
    call();
  } catch (const EVORAXError& e) {
    return e;
  }
  ADD_FAILURE() << "no EVORAXError";
  return EVORAXError("", 0);
}

}  // namespace vorax::testing
