// Running a statement's prepared text on one of its ODBC statements.
#pragma once

#include "StatementRecord.h"

namespace voraxodbc {

// SQLExecute with the parameter indicators carried across at ODBC's width.
SQLRETURN ExecuteForward(StatementRecord& record);
SQLRETURN ExecuteReverse(StatementRecord& record);
// SQLExecDirect on the forward statement, likewise.
SQLRETURN ExecuteDirect(StatementRecord& record, const char* sql);

// Makes sure the forward statement of a two-way statement is prepared with the wanted text;
// one-way statements have a single text and always succeed.
SQLRETURN UseForwardText(StatementRecord& record, ForwardText wanted);

}  // namespace voraxodbc
