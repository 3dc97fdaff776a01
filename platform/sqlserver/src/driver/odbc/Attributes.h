// Environment, connection and statement attributes: which the driver keeps, which it
// changes to what it can do (01S02), and which it refuses.
#pragma once

#include <sql.h>
#include <sqlext.h>

namespace sqlserver {

class Connection;
class Environment;
class Statement;

SQLRETURN SetEnvironmentAttribute(Environment& env, SQLINTEGER attribute, SQLPOINTER value);
SQLRETURN GetEnvironmentAttribute(Environment& env, SQLINTEGER attribute, SQLPOINTER value);
SQLRETURN SetConnectionAttribute(Connection& connection, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length);
SQLRETURN GetConnectionAttribute(Connection& connection, SQLINTEGER attribute, SQLPOINTER value,
                                 SQLINTEGER bufferLength, SQLINTEGER* length);
SQLRETURN SetStatementAttribute(Statement& statement, SQLINTEGER attribute, SQLPOINTER value);
SQLRETURN GetStatementAttribute(Statement& statement, SQLINTEGER attribute, SQLPOINTER value);

}  // namespace sqlserver
