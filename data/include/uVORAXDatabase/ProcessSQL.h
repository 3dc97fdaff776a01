// ProcessSQL, the analysis a dataset with options runs once per preparation: it cuts its SELECT
// text into the parts from which the access library assembles the search and relocate
// statements, finds the table the text reads, asks the server which selected columns belong to
// it, and generates the INSERT, UPDATE and DELETE texts.
#pragma once

#include <cstdint>
#include <string>

#include "VoraxOdbc.h"
#include "uVORAXDatabase/SqlTextAnalysis.h"

namespace vorax {

// What the analysis reads of its dataset.
struct TProcessSQLInput {
  TSQLLines SQL;
  // The dataset's options.
  bool Searchable = false;
  bool Insertable = false;
  bool Deletable = false;
  bool Updatable = false;
  // The dataset's IsSelect for its text; read only by a searchable or detail dataset.
  bool IsSelect = false;
  std::string SearchField;
  std::string PrimaryKey;
  // The master/detail link: a detail's WHERE part gets DetailField =? for the master's value.
  bool HasMasterSource = false;
  std::string MasterField;
  std::string DetailField;
  // The dataset's Name, for the messages and as the component of every error.
  std::string Name;
};

// The dataset's fields that the analysis writes.
struct TProcessedSQL {
  std::string SelectFrom;
  std::string WhereClause;
  std::string GroupByClause;
  std::string OrderByList;
  std::string Trailer;
  std::string TableName;
  std::string InsertText;
  std::string UpdateText;
  std::string DeleteText;
  std::int32_t UpdateKeyParam = 0;
  bool HasIdentity = false;
  std::int32_t IdentityColumn = 0;
};

// Writes into Result what Input's options call for and leaves the other fields as they were;
// a failure keeps what was written before it. Connection is the address of the connection
// handle variable, used with Insertable or Updatable. Raises EVORAXError at the locations
// "TVORAXDataset.ProcessSQL>1" to ">24".
void ProcessSQL(const TProcessSQLInput& Input, SQLHDBC* Connection, TProcessedSQL& Result);

}  // namespace vorax
