// The GoogleTest side of the class library's test support: one Qt application on the offscreen
// platform for the whole test program, and an application object per test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "rtl/Cp1250.h"
#include "vcl/Application.h"
#include "vcl/testing/DialogWatcher.h"
#include "vcl/testing/Pixels.h"

namespace vcl::testing {

// A test with its own application object; the Qt application is shared.
class ApplicationTest : public ::testing::Test {
 protected:
  ApplicationTest() { application_.Initialize(); }
  TApplication application_{nullptr};
};

// The text of a UTF-8 literal as the system holds it.
inline std::string Cp(const char* utf8) { return rtl::Utf8ToCp1250(utf8); }

}  // namespace vcl::testing
