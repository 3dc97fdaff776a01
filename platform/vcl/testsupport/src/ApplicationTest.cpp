#include "vcl/testing/ApplicationTest.h"

#include <QApplication>

#include "vcl/testing/OffscreenPlatform.h"

namespace vcl::testing {

namespace {

// The Qt application of the test program, made on the offscreen platform (CI is headless).
class QtEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    UseOffscreenPlatform();
    static int argc = 1;
    static char name[] = "vcl_tests";
    static char* argv[] = {name, nullptr};
    application_ = new QApplication(argc, argv);
  }
  void TearDown() override {
    delete application_;
    application_ = nullptr;
  }

 private:
  QApplication* application_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

}  // namespace vcl::testing
