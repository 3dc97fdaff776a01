// One demo per test program, made in its own folder under the test's work folder (each test
// runs in a process of its own, and the driver manager reads its configuration once per
// process) and removed at the end.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "DemoLayout.h"
#include "DemoMachine.h"
#include "rtl/PathResolver.h"

namespace vorax::setup::demo::testing {

class DemoEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* work = std::getenv("VORAX_TEST_WORKDIR");
    const std::filesystem::path base = work != nullptr ? work : std::filesystem::temp_directory_path();
    layout_ = std::make_unique<DemoLayout>(base / ("demo-" + std::to_string(getpid())));
    std::filesystem::remove_all(layout_->Root());
    MakeDemo(*layout_);
  }
  void TearDown() override { std::filesystem::remove_all(layout_->Root()); }

  static const DemoLayout& Layout() { return *layout_; }

 private:
  static inline std::unique_ptr<DemoLayout> layout_;
};

// The bytes of a file given in Windows form, through the program's path resolver.
inline std::string ReadWindowsFile(std::string_view windowsPath) {
  std::ifstream in(rtl::CurrentPathResolver().ToHost(windowsPath), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace vorax::setup::demo::testing
