// The browse demo's machine, a folder of its own (readable by its owner only): the SQL Server
// stand-in's data folder with the database Raktar, whose article table the first start makes, the
// ODBC configuration of the data source that reaches it, and the password of its login, made for
// this machine so that none is built in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vorax::browse {

inline constexpr const char* kDataSource = "LocalServer";
inline constexpr const char* kDatabase = "Raktar";
inline constexpr const char* kLogin = "sa";
// The articles a first start makes.
inline constexpr std::int64_t kArticleCount = 100'000;

class BrowseMachine {
 public:
  explicit BrowseMachine(std::filesystem::path Root);

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path DataFolder() const { return root_ / "sqlserver"; }
  std::filesystem::path OdbcFolder() const { return root_ / "odbc"; }
  std::filesystem::path PasswordFile() const { return root_ / "sa-password"; }

  // Points the process's driver manager at the machine's ODBC configuration (before its first
  // connection), written with a new password when the machine has none yet; when the database has
  // no article table, makes one of Rows rows in one transaction, so that an interrupted first
  // start leaves nothing half made. Returns whether it made the table.
  bool Start(std::int64_t Rows = kArticleCount);

  // The parameter lines of a TVORAXDatabase on kDataSource for the machine's login.
  std::vector<std::string> LoginParams() const;
  // The connection text of a plain ODBC session on the database.
  std::string ConnectionText() const;

 private:
  // A new password and the configuration that hashes it.
  void Configure();
  void ReadPassword();

  std::filesystem::path root_;
  std::string password_;
};

}  // namespace vorax::browse
