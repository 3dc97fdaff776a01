// Statement attributes answered by the driver's own classes, below the driver manager.
#include <gtest/gtest.h>

#include "driver/odbc/Attributes.h"
#include "driver/odbc/Connection.h"
#include "driver/odbc/Environment.h"
#include "driver/odbc/Statement.h"

namespace sqlserver {
namespace {

// unixODBC asks a new statement for its four descriptors and keeps its own on an error; the
// answer is that error, given without an exception on the way.
TEST(AttributesTest, DescriptorHandlesAreRefusedPlainly) {
  Environment environment;
  Connection connection(environment);
  Statement statement(connection);
  for (SQLINTEGER attribute :
       {SQL_ATTR_APP_ROW_DESC, SQL_ATTR_APP_PARAM_DESC, SQL_ATTR_IMP_ROW_DESC, SQL_ATTR_IMP_PARAM_DESC}) {
    statement.diagnostics.Clear();
    SQLHDESC descriptor = nullptr;
    SQLRETURN rc = SQL_SUCCESS;
    EXPECT_NO_THROW(rc = GetStatementAttribute(statement, attribute, &descriptor)) << attribute;
    EXPECT_EQ(SQL_ERROR, rc) << attribute;
    ASSERT_EQ(1u, statement.diagnostics.Records().size()) << attribute;
    EXPECT_EQ("HY092", statement.diagnostics.Records()[0].sqlState) << attribute;
    EXPECT_EQ(nullptr, descriptor) << attribute;
  }
}

}  // namespace
}  // namespace sqlserver
