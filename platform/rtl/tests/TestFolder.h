// A fresh folder per test under the test program's work folder, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace rtl::testing {

class TestFolder {
 public:
  TestFolder() {
    const char* work = std::getenv("VORAX_TEST_WORKDIR");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::path(work ? work : std::filesystem::temp_directory_path().string()) /
            (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  // The Windows-form path of a name inside the folder (the plain resolver turns "\" into "/").
  std::string Win(const std::string& name = "") const { return path_.string() + "\\" + name; }
  std::filesystem::path Host(const std::string& name = "") const { return path_ / name; }

  void Write(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories(Host(name).parent_path());
    std::ofstream(Host(name), std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(Host(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path path_;
};

}  // namespace rtl::testing
