// The class library's try ... finally: Cleanup runs after Work whether it succeeded or failed.
// When Work failed, its exception is the one that leaves, whatever Cleanup does.
#pragma once

namespace vorax::detail {

template <typename Work, typename Cleanup>
void Finally(Work&& work, Cleanup&& cleanup) {
  try {
    work();
  } catch (...) {
    try {
      cleanup();
    } catch (...) {}
    throw;
  }
  cleanup();
}

}  // namespace vorax::detail
