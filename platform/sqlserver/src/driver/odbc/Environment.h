// The environment handle: the ODBC version the application asked for, and its connections.
#pragma once

#include <sqlext.h>

#include <vector>

#include "driver/odbc/Handle.h"

namespace sqlserver {

class Connection;

class Environment : public HandleBase {
 public:
  static constexpr HandleKind kKind = HandleKind::Environment;
  Environment() : HandleBase(kKind) {}

  SQLINTEGER odbcVersion = SQL_OV_ODBC3;
  std::vector<Connection*> connections;
};

}  // namespace sqlserver
