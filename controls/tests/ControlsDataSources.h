// The data sources of the controls' test program: the SQL Server stand-in, and a PostgreSQL server
// of the program's own for the cases whose order a real server decides. Both are configured before
// the first test (the driver manager reads its configuration once per process); the PostgreSQL
// server starts only when a test that runs on it is selected.
#pragma once

#include <ostream>
#include <string>

namespace vorax {
class TVORAXDatabase;
}

namespace vorax::testing {

enum class TServer { StandIn, Postgres };

inline void PrintTo(TServer Server, std::ostream* Out) {
  *Out << (Server == TServer::StandIn ? "StandIn" : "Postgres");
}

// Gives Database the alias and the login of the server's data source (it does not open it).
void ConfigureDatabase(TVORAXDatabase& Database, TServer Server);
// The connection text of a plain ODBC session on the same database.
std::string ConnectionTextOf(TServer Server);

// The error log of this test program, which every raised error writes first.
std::string ErrorLogText();

}  // namespace vorax::testing
