#include "rtl/Environment.h"

#include <cstdlib>

namespace rtl {

std::string GetEnvironmentVariable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace rtl
