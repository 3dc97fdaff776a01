#include "vcl/testing/OffscreenPlatform.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace vcl::testing {

void UseOffscreenPlatform() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (const char* work = std::getenv("VORAX_TEST_WORKDIR")) {
    const std::string runtime = std::string(work) + "/xdg-runtime";
    mkdir(runtime.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  }
}

}  // namespace vcl::testing
