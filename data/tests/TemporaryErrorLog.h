// A fresh error-log folder per test, installed as the folder of the log while the test runs.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "uVORAXDatabase/ErrorLog.h"

namespace vorax::testing {

class TemporaryErrorLog {
 public:
  TemporaryErrorLog() {
    const char* work = std::getenv("VORAX_TEST_WORKDIR");
    // This is null outside a running test, so an object of this class can only be made inside a
    // test or its fixture.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::path(work ? work : std::filesystem::temp_directory_path().string()) /
            ("log." + std::string(info->test_suite_name()) + "." + info->name());
    // Files left by an earlier run would otherwise be read as entries of this test.
    std::filesystem::remove_all(path_);
    // Names of parameterized tests contain slashes, so several levels may have to be made.
    std::filesystem::create_directories(path_);
    previous_ = SetErrorLogFolder(path_.string() + "\\");
  }
  ~TemporaryErrorLog() {
    // The old folder is put back first, so the log no longer points at the folder being removed.
    SetErrorLogFolder(previous_);
    std::error_code ignored;
    // The overload with an error code reports failure without throwing from the destructor.
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryErrorLog(const TemporaryErrorLog&) = delete;
  TemporaryErrorLog& operator=(const TemporaryErrorLog&) = delete;

  std::filesystem::path Host(const std::string& name = "vorax_hiba.ini") const { return path_ / name; }
  std::string Read(const std::string& name = "vorax_hiba.ini") const {
    std::ifstream in(Host(name), std::ios::binary);
    // A file that does not exist reads as an empty text.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Host(name), std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path path_;
  std::string previous_;
};

}  // namespace vorax::testing
