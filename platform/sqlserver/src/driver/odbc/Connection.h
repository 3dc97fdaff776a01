// The connection handle: its attributes, its session once connected, and its statements.
#pragma once

#include <sqlext.h>

#include <memory>
#include <string>
#include <vector>

#include "driver/odbc/Handle.h"

namespace sqlserver {

class ConnectionString;
class Environment;
class Session;
class Statement;

class Connection : public HandleBase {
 public:
  static constexpr HandleKind kKind = HandleKind::Connection;
  explicit Connection(Environment& environment);
  ~Connection();

  Environment& environment;
  std::vector<Statement*> statements;

  bool autocommit = true;
  SQLUINTEGER transactionIsolation = SQL_TXN_READ_COMMITTED;
  SQLUINTEGER loginTimeout = 0;
  SQLUINTEGER connectionTimeout = 0;
  SQLUINTEGER accessMode = SQL_MODE_READ_WRITE;
  SQLUINTEGER packetSize = 4096;

  bool Connected() const { return session_ != nullptr; }
  Session& GetSession();  // 08003 when not connected
  // Logs in; returns the completed connection string. The result carries the server's
  // "changed database context" information message.
  std::string Connect(const ConnectionString& input);
  void Disconnect();
  // Before connecting it names the first database; afterwards it switches.
  void SetCurrentCatalog(const std::string& name);
  std::string CurrentCatalog() const;
  void SetAutocommit(bool on);
  void EndTransaction(SQLSMALLINT completion);

 private:
  std::string requestedCatalog_;
  std::unique_ptr<Session> session_;
};

}  // namespace sqlserver
