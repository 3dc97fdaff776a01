// Test support: odbcinst.ini and odbc.ini entries for the SQL Server stand-in, written into
// a folder the test owns (point ODBCSYSINI and ODBCINI at it), and its database files.
#pragma once

#include <string>
#include <vector>

namespace sqlserver::testing {

// The driver name the odbcinst.ini entry registers.
inline constexpr const char* kDriverName = "Vorax SQL Server";

// The absolute path of the built driver module.
std::string DriverPath();

struct TestLogin {
  std::string name;
  std::string password;
  std::vector<std::string> deniedDatabases;
};

struct TestDataSourceSpec {
  std::string name;
  std::string dataFolder;
  std::string defaultDatabase;  // empty: master
  std::vector<TestLogin> logins;
};

// A fresh random password of 20 letters and digits, for a login that a tool makes, so that none
// is built in.
std::string NewLoginPassword();

// Adds the driver's entry (Driver and Setup = the module) to "<folder>/odbcinst.ini",
// keeping the entries of other drivers; nothing changes when the entry is there already.
void AddDriverEntry(const std::string& folder);
// Appends the data source to the odbc.ini file at `odbcIniPath`, passwords hashed; several
// processes may append to the same file.
void AppendDataSource(const std::string& odbcIniPath, const TestDataSourceSpec& spec);
// Creates an empty database file in the data folder (the folder too, when missing).
void CreateDatabase(const std::string& dataFolder, const std::string& name);

}  // namespace sqlserver::testing
