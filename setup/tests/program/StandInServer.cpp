/*
 * Builds the databases and the ODBC configuration that the tests connect to, all inside the folder
 * of this process. SetUp creates a master database and an "sa" login for each source, adds the
 * customer database to the first, and only then points the environment variables at the written
 * files. ServerDriveRoot gives tests the same host folder that the drive table maps.
 */
#include "StandInServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "sqlserver/testing/TestDataSource.h"
#include "odbc/testing/WorkFolder.h"

namespace vorax::setup::testing {
namespace {

class StandInEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    namespace stand_in = sqlserver::testing;
    const auto folder = odbc::testing::ProcessFolder();
    const std::string odbcIni = (folder / "odbc.ini").string();
    stand_in::AddDriverEntry(folder.string());
    const struct {
      const char* name;
      const char* password;
    } sources[] = {{kLocalServer, kSaPassword}, {kEmptyPasswordServer, ""}, {kClosedServer, "masik"}};
    for (const auto& source : sources) {
      const std::string data = (folder / source.name).string();
      stand_in::CreateDatabase(data, "master");
      stand_in::AppendDataSource(odbcIni, {source.name, data, "", {{"sa", source.password, {}}}});
    }
    stand_in::CreateDatabase((folder / kLocalServer).string(), kCustomerDatabase);
    const std::string windowsSettings = (folder / "windows.conf").string();
    odbc::testing::WriteTextFile(windowsSettings,
                                 std::string("[drives]\n") + kServerDrive + " = remote, " + ServerDriveRoot() + "\n");
    std::filesystem::create_directories(ServerDriveRoot());
    setenv("VORAX_WIN_SETTINGS", windowsSettings.c_str(), 1);
    setenv("ODBCSYSINI", folder.c_str(), 1);
    setenv("ODBCINI", odbcIni.c_str(), 1);
  }
};

// The initialiser registers the environment before main runs, so no test has to ask for it.
// GoogleTest owns the object and calls SetUp ahead of the first test.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new StandInEnvironment);

}  // namespace

std::string ServerDriveRoot() { return (odbc::testing::ProcessFolder() / "drive-P").string(); }

}  // namespace vorax::setup::testing
