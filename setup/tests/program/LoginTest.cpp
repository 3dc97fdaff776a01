// The two logins of the creation handler against the SQL Server stand-in: the configured
// administrator password, and the empty password when that fails; the configured password
// never reaches the error log.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "SetupProgramFixture.h"

namespace vorax::setup::testing {
namespace {

std::string IniWithAlias(const char* alias) {
  return std::string("[MAIN]\r\nAppTitle=Tarvik\r\nODBCAlias=") + alias + "\r\n";
}

// A row pairs a server and a configured password with the outcome expected of them. In the second
// row the server refuses "rossz-jelszo", so firstLoginRefused is true and the login line left on
// the connection is "PWD=".
struct LoginCase {
  const char* name;
  const char* alias;
  const char* configuredPassword;  // null: not configured at all
  const char* passwordLine;        // the login line that connected
  bool firstLoginRefused;
  // GoogleTest finds this by argument-dependent lookup and prints the case name in its messages
  // instead of the bytes of the struct.
  friend void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }
};

class LoginTest : public SetupProgramTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginTest, ConnectsWithTheConfiguredPasswordOrElseTheEmptyOne) {
  const LoginCase& c = GetParam();
  // The creation handler logs in while CreateProgram runs, so the password and "setup.ini" must be
  // in place before it. A null here removes the value that the fixture has set.
  password_.Set(c.configuredPassword);
  WriteSetupIni(IniWithAlias(c.alias));

  CreateProgram();

  EXPECT_TRUE(dialogs_.Dialogs().empty());
  EXPECT_FALSE(application_.Terminated());
  ASSERT_TRUE(dmMain->dbMain->GetConnected());
  EXPECT_EQ(dmMain->dbMain->AliasName(), c.alias);
  EXPECT_EQ(Lines(*dmMain->dbMain->Params()), (std::vector<std::string>{"UID=sa", c.passwordLine}));
  EXPECT_EQ(fmMain->Caption(), rtl::W("Tarvik frissítése"));

  const std::string log = ErrorLog();
  if (c.firstLoginRefused) {
    // 28000 is the SQLSTATE that ODBC reports for a refused login.
    EXPECT_NE(log.find("28000"), std::string::npos) << "the refused first login is in the error log";
  } else {
    EXPECT_EQ(log, "<missing>");
  }
  // Both conditions are needed: find must not be given a null pointer, and an empty search text is
  // found at position 0 of any log.
  if (c.configuredPassword != nullptr && *c.configuredPassword != '\0') {
    EXPECT_EQ(log.find(c.configuredPassword), std::string::npos) << "the password is never logged";
  }
}

INSTANTIATE_TEST_SUITE_P(
    , LoginTest,
    ::testing::Values(LoginCase{"ConfiguredPassword", kLocalServer, kSaPassword, "PWD=Tit;ok}1", false},
                      LoginCase{"WrongPasswordFallsBackToTheEmptyOne", kEmptyPasswordServer, "rossz-jelszo",
                                "PWD=", true},
                      LoginCase{"NoPasswordConfigured", kEmptyPasswordServer, nullptr, "PWD=", false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SetupProgramTest, TakesThePasswordFromAPrivateSettingsFile) {
  const std::string settings = package_.HostPath("C:\\Beallitas\\setup.conf");
  win::testing::TemporaryDrives::WriteFile(settings, "# Setup\nsa_password = Tit;ok}1\n");
  // The call replaces the mode instead of adding to it, so the file ends up readable and writable
  // by its owner alone.
  std::filesystem::permissions(settings, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // The fixture sets this variable to the same password; left in place, it could let the test pass
  // without the file being read.
  password_.Set(nullptr);
  settings_.Set(settings.c_str());
  WriteSetupIni(IniWithAlias(kLocalServer));

  CreateProgram();

  EXPECT_TRUE(dialogs_.Dialogs().empty());
  ASSERT_TRUE(dmMain->dbMain->GetConnected());
  EXPECT_EQ(Lines(*dmMain->dbMain->Params()), (std::vector<std::string>{"UID=sa", "PWD=Tit;ok}1"}));
}

}  // namespace
}  // namespace vorax::setup::testing
