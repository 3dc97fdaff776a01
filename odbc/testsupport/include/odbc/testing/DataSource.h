// What a driver's test file tells the shared cases: how to make its data source, and the
// column types of its SQL dialect.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace odbc::testing {

// Unbufferable is a type outside the library's column type table.
enum class ColumnKind { Integer, SmallInt, Double, Real, VarChar, Timestamp, Unbufferable };

// The lines a test adds to its own odbcinst.ini and odbc.ini.
struct OdbcConfiguration {
  std::string odbcinstIni;
  std::string odbcIni;
};

// One data source serves every test of a program: the driver manager reads its configuration
// once per process.
class DataSource {
 public:
  virtual ~DataSource() = default;
  // Starts whatever the data source needs and returns its driver and DSN sections, the DSN
  // named `dsn`. Called once; failures throw.
  virtual OdbcConfiguration Configure(const std::string& dsn) = 0;
  // Gives the next test an empty database: before it connects, and through the SQL it then runs.
  virtual void ForgetData() {}
  virtual std::vector<std::string> EmptyingStatements() const { return {}; }
  // The type to declare a column of the given kind with (size for VarChar); empty when the
  // driver describes no column as that kind.
  virtual std::string TypeName(ColumnKind kind, int size = 0) const = 0;
  // What the connection text carries after "DSN=<name>;" (logins, for instance).
  virtual std::string ConnectionParameters() const { return ""; }
  // A collation under which "Zs" sorts after "zz" (as in Hungarian), or empty.
  virtual std::string HungarianCollation() const { return ""; }
  // Some drivers report the cut length of a column name instead of its full length.
  virtual bool ReportsFullColumnNameLength() const { return true; }
};

// The parameter of the shared cases: one maker per driver, called once per process.
struct DataSourceMaker {
  const char* name;
  std::unique_ptr<DataSource> (*make)();
};

inline void PrintTo(const DataSourceMaker& maker, std::ostream* out) { *out << maker.name; }

}  // namespace odbc::testing
