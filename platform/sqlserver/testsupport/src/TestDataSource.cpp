#include "sqlserver/testing/TestDataSource.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "driver/server/PasswordHash.h"
#include "driver/server/Server.h"

namespace sqlserver::testing {

namespace fs = std::filesystem;

std::string DriverPath() { return VORAX_SQLSERVER_DRIVER_PATH; }

std::string NewLoginPassword() {
  static constexpr std::string_view kAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
  std::random_device random;
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::string password;
  for (int i = 0; i < 20; ++i) password += kAlphabet[pick(random)];
  return password;
}

void AddDriverEntry(const std::string& folder) {
  fs::create_directories(folder);
  fs::path target = fs::path(folder) / "odbcinst.ini";
  std::string content;
  {
    std::ifstream in(target);
    std::ostringstream existing;
    existing << in.rdbuf();
    content = existing.str();
  }
  std::string header = "[" + std::string(kDriverName) + "]";
  if (content.find(header) != std::string::npos) return;
  if (!content.empty() && content.back() != '\n') content += '\n';
  content += header + "\n" + "Description = SQL Server stand-in over SQLite\n" + "Driver = " + DriverPath() + "\n" +
             "Setup = " + DriverPath() + "\n" + "FileUsage = 1\n";
  // Written aside and renamed, so that a process reading the file never sees half of it.
  fs::path scratch = target;
  scratch += "." + std::to_string(getpid());
  {
    std::ofstream out(scratch, std::ios::trunc);
    out << content;
    if (!out) throw std::runtime_error("cannot write odbcinst.ini in " + folder);
  }
  fs::rename(scratch, target);
}

void AppendDataSource(const std::string& odbcIniPath, const TestDataSourceSpec& spec) {
  std::ostringstream entry;
  entry << "[" << spec.name << "]\n"
        << "Driver = " << kDriverName << "\n"
        << "DataFolder = " << spec.dataFolder << "\n";
  if (!spec.defaultDatabase.empty()) entry << "Database = " << spec.defaultDatabase << "\n";
  for (const TestLogin& login : spec.logins) {
    entry << "Login_" << login.name << " = " << HashPassword(login.password) << "\n";
    if (login.deniedDatabases.empty()) continue;
    entry << "Deny_" << login.name << " = ";
    for (std::size_t i = 0; i < login.deniedDatabases.size(); ++i) entry << (i ? ", " : "") << login.deniedDatabases[i];
    entry << "\n";
  }
  entry << "\n";
  // One appending write, so that test processes sharing the file do not interleave.
  std::ofstream out(odbcIniPath, std::ios::app);
  out << entry.str() << std::flush;
  if (!out) throw std::runtime_error("cannot write " + odbcIniPath);
}

void CreateDatabase(const std::string& dataFolder, const std::string& name) {
  if (!Server::IsValidName(name)) throw std::invalid_argument("not a database name: " + name);
  fs::create_directories(dataFolder);
  std::ofstream out(Server(dataFolder).FileOf(name), std::ios::binary | std::ios::app);
  if (!out) throw std::runtime_error("cannot create the database " + name + " in " + dataFolder);
}

}  // namespace sqlserver::testing
