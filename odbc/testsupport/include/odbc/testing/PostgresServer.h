// A PostgreSQL server of the test's own (of the newest release the build found): a fresh cluster in a temporary folder, listening on
// a free loopback port. When the test runs as root the server runs as the `postgres` user.
// The server is stopped and its folder removed when the object goes, and also when the test
// process dies without getting there: a keeper process waits for the test to end.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace odbc::testing {

class PostgresServer {
 public:
  PostgresServer();  // throws std::runtime_error with the server's log when it cannot start
  ~PostgresServer();
  PostgresServer(const PostgresServer&) = delete;
  PostgresServer& operator=(const PostgresServer&) = delete;

  int Port() const { return port_; }

 private:
  void Start();
  void StartKeeper();

  std::filesystem::path folder_;
  int port_ = 0;
  pid_t keeper_ = -1;
  int keeperPipe_ = -1;
};

}  // namespace odbc::testing
