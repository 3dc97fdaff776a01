// What the benchmark programs share: failing loudly, a connection of the plain ODBC calls for
// loading data and for the raw loops, and the growth of the resident memory over a loop.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <string>

namespace bench {

// Ends the benchmark with `what` when `ok` is false.
void Check(bool ok, const std::string& what);

class PlainConnection {
 public:
  // Connects with the full connection text ("DSN=...;UID=...;").
  explicit PlainConnection(const std::string& connectionText);
  ~PlainConnection();
  PlainConnection(const PlainConnection&) = delete;
  PlainConnection& operator=(const PlainConnection&) = delete;

  // Runs one statement; a statement that touches no row is fine.
  void Run(const std::string& sql);
  SQLHDBC Handle() const { return connection_; }

 private:
  SQLHENV environment_ = SQL_NULL_HENV;
  SQLHDBC connection_ = SQL_NULL_HDBC;
};

// How far the resident memory's high-water mark rises over its level at construction: free heap
// goes back to the system and the mark is reset first, so that what an earlier run left behind
// neither counts nor hides growth.
class MemoryGrowth {
 public:
  MemoryGrowth();
  double Megabytes() const;

 private:
  double start_ = 0;
};

}  // namespace bench
