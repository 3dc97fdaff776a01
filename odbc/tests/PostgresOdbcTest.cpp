// The shared one-way and two-way cases on psqlODBC against a PostgreSQL server of the test's
// own, and what only this driver shows.
#include <memory>

#include "cases/SharedCases.h"
#include "support/PostgresServer.h"
#include "support/WorkFolder.h"

namespace odbctest {

namespace {

class PostgresDataSource : public DataSource {
public:
    OdbcConfiguration Configure(const std::string& dsn) override
    {
        server_ = std::make_unique<PostgresServer>();
        // The ANSI driver passes the bytes through; the server converts them from Windows-1250.
        return {"[PostgreSQL ANSI]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbca.so\n",
                "[" + dsn + "]\nDriver=PostgreSQL ANSI\nServername=127.0.0.1\nPort=" +
                    std::to_string(server_->Port()) +
                    "\nDatabase=postgres\nUsername=postgres\nPassword=\nSSLMode=disable\nTextAsLongVarchar=0\n"
                    "ConnSettings=SET client_encoding TO 'WIN1250'\n"};
    }

    std::vector<std::string> EmptyingStatements() const override
    {
        return {"DROP SCHEMA IF EXISTS public CASCADE", "CREATE SCHEMA public"};
    }

    std::string TypeName(ColumnKind kind, int size) const override
    {
        switch (kind) {
        case ColumnKind::Integer: return "INTEGER";
        case ColumnKind::SmallInt: return "SMALLINT";
        case ColumnKind::Double: return "DOUBLE PRECISION";
        case ColumnKind::Real: return "REAL";
        case ColumnKind::VarChar: return "VARCHAR(" + std::to_string(size) + ")";
        case ColumnKind::Timestamp: return "TIMESTAMP";
        case ColumnKind::Unbufferable: return "NUMERIC(10,2)";
        }
        return "";
    }

    std::string HungarianCollation() const override { return "\"hu-x-icu\""; }

private:
    std::unique_ptr<PostgresServer> server_;
};

std::unique_ptr<DataSource> MakePostgres() { return std::make_unique<PostgresDataSource>(); }

const DataSourceMaker postgres{"PostgresOdbc", &MakePostgres};

}  // namespace

INSTANTIATE_TEST_SUITE_P(PostgresOdbc, OneWayCases, ::testing::Values(postgres), DataSourceName);
INSTANTIATE_TEST_SUITE_P(PostgresOdbc, TwoWayCases, ::testing::Values(postgres), DataSourceName);

}  // namespace odbctest
