// Every entry from Qt into the class library runs through Guarded: an exception never crosses
// the Qt event loop; it is shown the way the class library shows it, and the loop goes on.
#pragma once

#include <cstdio>
#include <exception>

#include "vcl/Application.h"

namespace vcl::detail {

// Shows the exception being handled through the application object, or, when there is none,
// on the developer's terminal.
inline void ShowCurrentException(rtl::TObject* Sender) noexcept {
  try {
    if (Application != nullptr) {
      Application->HandleException(Sender);
      return;
    }
    throw;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "unhandled exception: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "unhandled exception\n");
  }
}

template <typename Step>
void Guarded(rtl::TObject* Sender, Step&& step) noexcept {
  try {
    step();
  } catch (...) {
    ShowCurrentException(Sender);
  }
}

}  // namespace vcl::detail
