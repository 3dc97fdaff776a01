// Each test gets a data source of its own (named in dsn_) and its own folder with the
// databases "master", "shop" and "secretdb"; the login "sa" may use all of them, the login
// "reader" is refused "secretdb". The driver manager reads ODBCSYSINI and ODBCINI once per
// process, so every test process keeps its own ini files in the work folder (tests run as
// parallel processes, and the installer rewrites odbc.ini whole). The drive P: is the work
// folder, so a test's folder is "P:\<suite>.<test>\" in Windows form.
#pragma once

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

#include "sqlserver/testing/OdbcSession.h"

namespace sqlserver::testing {

class StandInTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Connects through the driver manager; the handle is freed in TearDown.
  SQLHDBC Connect(const std::string& extra = "", SQLRETURN* result = nullptr);
  SQLHDBC ConnectAs(const std::string& user, const std::string& password, SQLRETURN* result = nullptr,
                    const std::string& extra = "");
  SQLHSTMT NewStatement(SQLHDBC connection);
  // Runs a batch on a fresh statement of `connection` and frees it; returns the driver's result.
  SQLRETURN Run(SQLHDBC connection, const std::string& sql);
  // All rows of a query, or those a statement has left, each column as text ("NULL" for NULL).
  std::vector<std::vector<std::string>> Query(SQLHDBC connection, const std::string& sql);
  std::vector<std::vector<std::string>> ReadAll(SQLHSTMT statement);
  std::string CurrentCatalog(SQLHDBC connection);

  std::string dsn_;            // this test's data source
  std::string folder_;         // this test's own folder
  std::string windowsFolder_;  // the same as a Windows-form path, ending in "\"
  std::string dataFolder_;     // the data source's databases
  SQLHENV env_ = SQL_NULL_HENV;
  std::vector<SQLHDBC> connections_;
};

}  // namespace sqlserver::testing
