// Runs one statement through the access library on a connection component's connection.
#pragma once

#include <gtest/gtest.h>

#include "uVORAXDatabase/TVORAXDatabase.h"

namespace vorax::testing {

// The library's result of executing sql directly; -60011 is a statement without columns that ran.
inline ResultCode RunSql(TVORAXDatabase& db, const char* sql) {
  SQLHSTMT statement = SQL_NULL_HSTMT;
  EXPECT_EQ(VORAXCreateStatement(&db.ConnectionHandle(), &statement, 0), VORAX_SUCCESS);
  const ResultCode result = VORAXExecDirect(&statement, sql);
  VORAXFreeStatement(statement);
  return result;
}

}  // namespace vorax::testing
