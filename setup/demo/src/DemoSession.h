// The demo tool's plain ODBC connections (beside Setup's own data layer): a database of the demo
// machine's data source, logged in as its administrator.
#pragma once

#include <string>
#include <string_view>

#include "sqlserver/testing/OdbcSession.h"

namespace vorax::setup::demo {

using sqlserver::testing::OdbcRow;
using sqlserver::testing::OdbcSession;
using sqlserver::testing::OdbcValue;

// The connection text for the database (empty: the data source's default) as kLogin.
std::string DemoConnectionText(std::string_view password, std::string_view database);

// A bracketed SQL Server name with every "]" doubled.
std::string QuotedName(std::string_view name);

}  // namespace vorax::setup::demo
