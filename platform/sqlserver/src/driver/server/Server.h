// The server's databases: one SQLite file per database in the data folder of the data
// source; "master" always exists.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sqlserver {

class Server {
 public:
  explicit Server(std::string dataFolder);

  const std::string& DataFolder() const { return dataFolder_; }
  // "master" first, then the others in name order.
  std::vector<std::string> DatabaseNames() const;
  // The name as the folder spells it, found without regard to case; nothing when the
  // database does not exist or the name could not be a database name.
  std::optional<std::string> Find(std::string_view name) const;
  std::string FileOf(const std::string& name) const;

  // A database name is used as a file name: no path separators, no leading dot, no
  // control characters.
  static bool IsValidName(std::string_view name);
  static constexpr std::string_view kExtension = ".sqlite";
  static constexpr std::string_view kMaster = "master";

 private:
  std::string dataFolder_;
};

}  // namespace sqlserver
