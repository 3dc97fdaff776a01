// The process environment, as the run-time library reads it.
#pragma once

#include <string>

namespace rtl {

// The value of the environment variable, empty when it is not set.
std::string GetEnvironmentVariable(const std::string& name);

}  // namespace rtl
