// The administrator password setting: the environment first, then a settings file that only
// its owner may read; the password itself never appears in an error.
#include <gtest/gtest.h>

#include <filesystem>

#include "AdminPassword.h"
#include "odbc/testing/WorkFolder.h"
#include "SetupProgramFixture.h"

namespace vorax::setup::testing {
namespace {

namespace fs = std::filesystem;

class AdminPasswordTest : public ::testing::Test {
 protected:
  AdminPasswordTest() { fs::create_directories(folder_); }
  ~AdminPasswordTest() override { fs::remove_all(folder_); }

  // Writes the settings file with the given permissions and makes it the one in force.
  void WriteSettings(const std::string& content,
                     fs::perms permissions = fs::perms::owner_read | fs::perms::owner_write) {
    win::testing::TemporaryDrives::WriteFile(file_, content);
    // Comes after the write, because a newly created file gets its permissions from the process's
    // umask.
    fs::permissions(file_, permissions);
  }

  std::string Refusal() {
    try {
      ConfiguredAdminPassword();
    } catch (const rtl::Exception& e) {
      return e.Message();
    }
    // Without an exception the test is marked as failed, and the empty text lets the caller's
    // checks run on.
    ADD_FAILURE() << "no exception";
    return {};
  }

  // The order of these members matters: file_ is built from folder_, and settings_ takes its text
  // from file_.
  const std::string folder_ = (odbc::testing::ProcessFolder() / "admin-password").string();
  const std::string file_ = folder_ + "/setup.conf";
  ScopedEnvironment environment_{"VORAX_SETUP_SA_PASSWORD", nullptr};
  ScopedEnvironment settings_{"VORAX_SETUP_SETTINGS", file_.c_str()};
};

// The settings variable names a file that was never written; a missing file is no error.
TEST_F(AdminPasswordTest, NeitherSetGivesTheEmptyPassword) { EXPECT_EQ(ConfiguredAdminPassword(), ""); }

TEST_F(AdminPasswordTest, TheFileGivesItsValueInTheCodePage) {
  // The key matches without case and the blanks around the value are dropped, but a semicolon
  // inside the value does not start a comment.
  WriteSettings("# the server's administrator\n\n; comment\n  SA_Password =  Jelszó;{1} \r\n");
  EXPECT_EQ(ConfiguredAdminPassword(), rtl::W("Jelszó;{1}"));
}

TEST_F(AdminPasswordTest, TheEnvironmentWinsOverTheFile) {
  // Others may read this file, so reading it would be refused; the environment's value has to be
  // taken without that check.
  WriteSettings("sa_password = fajl\n", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  environment_.Set("körny");
  EXPECT_EQ(ConfiguredAdminPassword(), rtl::W("körny"));
  environment_.Set("");
  EXPECT_EQ(ConfiguredAdminPassword(), "") << "set but empty is still set";
}

TEST_F(AdminPasswordTest, AFileOthersMayReadIsRefused) {
  for (const fs::perms readable : {fs::perms::group_read, fs::perms::others_read}) {
    // The owner keeps the right to write, so the next round can overwrite the file.
    WriteSettings("sa_password = titok\n", fs::perms::owner_read | fs::perms::owner_write | readable);
    const std::string message = Refusal();
    EXPECT_NE(message.find(file_), std::string::npos) << message;
    EXPECT_EQ(message.find("titok"), std::string::npos) << message;
  }
}

TEST_F(AdminPasswordTest, ALineOfAnotherKindIsRefusedByItsNumberAlone) {
  // The word to be hidden stands in the valid line and in the faulty one, so quoting either would
  // show it.
  WriteSettings("sa_password = titok\npassword titok\n");
  const std::string message = Refusal();
  EXPECT_NE(message.find(file_ + ":2"), std::string::npos) << message;
  EXPECT_EQ(message.find("titok"), std::string::npos) << message;
}

}  // namespace
}  // namespace vorax::setup::testing
