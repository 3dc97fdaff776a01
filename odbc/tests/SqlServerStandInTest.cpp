// The shared one-way and two-way cases on the SQL Server stand-in (platform/sqlserver).
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cases/SharedCases.h"
#include "sqlserver/testing/TestDataSource.h"
#include "odbc/testing/WorkFolder.h"

namespace odbc::testing {

namespace {

// A path that cannot be opened gives an empty string, not an error.
std::string ReadTextFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Configure only puts the path of data_ into the data source entry; the database itself is created
// in ForgetData.
class StandInDataSource : public DataSource {
 public:
  // The stand-in's test support writes its entries into files; they are read back here.
  OdbcConfiguration Configure(const std::string& dsn) override {
    const auto scratch = ProcessFolder() / "stand-in-entries";
    std::filesystem::create_directories(scratch);
    sqlserver::testing::AddDriverEntry(scratch.string());
    sqlserver::testing::AppendDataSource((scratch / "odbc.ini").string(),
                                         {dsn, data_.string(), database, {{"sa", "vorax-test", {}}}});
    // The order matters: driver entries first, data source entries second. Both are plain text, so
    // a swap would still compile.
    return {ReadTextFile(scratch / "odbcinst.ini"), ReadTextFile(scratch / "odbc.ini")};
  }

  void ForgetData() override {
    // Removing a folder that does not exist is no error, so the first call works like the later
    // ones.
    std::filesystem::remove_all(data_);
    sqlserver::testing::CreateDatabase(data_.string(), database);
  }

  // The same user and password as in the entry that Configure writes; the two must change
  // together.
  std::string ConnectionParameters() const override { return "UID=sa;PWD=vorax-test"; }

  // Size counts only for VarChar, where 20 gives "VARCHAR(20)". BIT stands for the kind that the
  // one-way cases expect to be refused with VORAX_ERR_UNSUPPORTED_TYPE.
  std::string TypeName(ColumnKind kind, int size) const override {
    switch (kind) {
      case ColumnKind::Integer: return "INT";
      case ColumnKind::SmallInt: return "SMALLINT";
      case ColumnKind::Double: return "FLOAT";
      case ColumnKind::Real: return "REAL";
      case ColumnKind::VarChar: return "VARCHAR(" + std::to_string(size) + ")";
      case ColumnKind::Timestamp: return "DATETIME";
      case ColumnKind::Unbufferable: return "BIT";
    }
    return "";
  }

 private:
  static constexpr const char* database = "vorax";
  std::filesystem::path data_ = ProcessFolder() / "stand-in-data";
};

std::unique_ptr<DataSource> MakeStandIn() { return std::make_unique<StandInDataSource>(); }

const DataSourceMaker standIn{"SqlServerStandIn", &MakeStandIn};

}  // namespace

INSTANTIATE_TEST_SUITE_P(SqlServerStandIn, OneWayCases, ::testing::Values(standIn), DataSourceName);
INSTANTIATE_TEST_SUITE_P(SqlServerStandIn, TwoWayCases, ::testing::Values(standIn), DataSourceName);
INSTANTIATE_TEST_SUITE_P(SqlServerStandIn, FailureCases, ::testing::Values(standIn), DataSourceName);

}  // namespace odbc::testing
