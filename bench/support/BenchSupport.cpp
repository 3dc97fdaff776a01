#include "BenchSupport.h"

#include <malloc.h>

#include <fstream>
#include <stdexcept>

namespace bench {

void Check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what);
}

namespace {
// A value of /proc/self/status in kB.
double StatusValue(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with(key)) return std::stod(line.substr(key.size()));
  }
  return 0;
}
}  // namespace

MemoryGrowth::MemoryGrowth() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  start_ = StatusValue("VmRSS:");
}

double MemoryGrowth::Megabytes() const { return (StatusValue("VmHWM:") - start_) / 1024.0; }

}  // namespace bench
