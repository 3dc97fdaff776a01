#include "sqlserver/testing/TestDataSource.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "driver/PasswordHash.h"
#include "driver/Server.h"

namespace sqlserver::testing {

namespace fs = std::filesystem;

std::string DriverPath() { return VORAX_SQLSERVER_DRIVER_PATH; }

void WriteDriverEntry(const std::string& folder) {
  fs::create_directories(folder);
  std::ofstream out(fs::path(folder) / "odbcinst.ini", std::ios::trunc);
  out << "[" << kDriverName << "]\n"
      << "Description = SQL Server stand-in over SQLite\n"
      << "Driver = " << DriverPath() << "\n"
      << "Setup = " << DriverPath() << "\n"
      << "FileUsage = 1\n";
  if (!out) throw std::runtime_error("cannot write odbcinst.ini in " + folder);
}

void AppendDataSource(const std::string& odbcIniPath, const TestDataSourceSpec& spec) {
  std::ofstream out(odbcIniPath, std::ios::app);
  out << "[" << spec.name << "]\n"
      << "Driver = " << kDriverName << "\n"
      << "DataFolder = " << spec.dataFolder << "\n";
  if (!spec.defaultDatabase.empty()) out << "Database = " << spec.defaultDatabase << "\n";
  for (const TestLogin& login : spec.logins) {
    out << "Login_" << login.name << " = " << HashPassword(login.password) << "\n";
    if (login.deniedDatabases.empty()) continue;
    out << "Deny_" << login.name << " = ";
    for (std::size_t i = 0; i < login.deniedDatabases.size(); ++i) out << (i ? ", " : "") << login.deniedDatabases[i];
    out << "\n";
  }
  out << "\n";
  if (!out) throw std::runtime_error("cannot write " + odbcIniPath);
}

void CreateDatabase(const std::string& dataFolder, const std::string& name) {
  if (!Server::IsValidName(name)) throw std::invalid_argument("not a database name: " + name);
  fs::create_directories(dataFolder);
  std::ofstream out(Server(dataFolder).FileOf(name), std::ios::binary | std::ios::app);
  if (!out) throw std::runtime_error("cannot create the database " + name + " in " + dataFolder);
}

}  // namespace sqlserver::testing
