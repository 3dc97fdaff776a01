// Queries over a table of five rows with a column of each searchable type, and a table of
// lines that belong to those rows, on a driver with two-way statements; each test program that
// runs these cases says how to reach its data source.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FieldFixture.h"
#include "RunSql.h"
#include "TemporaryErrorLog.h"
#include "uVORAXDatabase/TVORAXDatabase.h"
#include "uVORAXDatabase/TVORAXField.h"
#include "uVORAXDatabase/TVORAXSQL.h"

namespace vorax::testing {

// The driver's names of the column types that differ between servers.
struct TwoWayColumnTypes {
  const char* timestamp;
  const char* guid;
};

// Sets the alias and login of Database for the program's data source (it does not open it).
void ConfigureTwoWayDatabase(TVORAXDatabase& Database);
const TwoWayColumnTypes& TwoWayTypes();

class TwoWayFixture : public ::testing::Test {
 protected:
  static constexpr int kRows = 5;

  TwoWayFixture() {
    owner_->SetName("dmMain");
    db_->SetName("dbMain");
    ConfigureTwoWayDatabase(*db_);
    db_->Open();
    const TwoWayColumnTypes& types = TwoWayTypes();
    for (const char* table : {"Ed", "EdLines"}) RunSql(*db_, (std::string("DROP TABLE ") + table).c_str());
    Run(std::string("CREATE TABLE Ed (ID int PRIMARY KEY, Code varchar(10), Amount float, Born ") + types.timestamp +
        ", G " + types.guid + ", Ratio real)");
    for (int id = 1; id <= kRows; ++id) {
      const std::string n = std::to_string(id);
      Run("INSERT INTO Ed (ID, Code, Amount, Born, G, Ratio) VALUES (" + n + ", 'k" + n + "', " + n + ".5, '2020-01-0" +
          n + " 10:00:00', '{0000000" + n + "-0000-0000-0000-000000000000}', " + n + ".25)");
    }
    Run("CREATE TABLE EdLines (LineID int PRIMARY KEY, EdID int, Name varchar(10))");
    for (int line = 1; line <= 6; ++line) {
      // Order 1 has three lines, order 2 two, order 3 one, the others none.
      const int order = line <= 3 ? 1 : line <= 5 ? 2 : 3;
      Run("INSERT INTO EdLines (LineID, EdID, Name) VALUES (" + std::to_string(line) + ", " + std::to_string(order) +
          ", 'l" + std::to_string(line) + "')");
    }
    query_ = Query("qyEd", {"SELECT ID, Code, Amount, Born, G, Ratio", "FROM Ed"});
    query_->PrimaryKey = "ID";
    query_->SetSearchField("ID");
    query_->SetCacheSize(3);
  }

  void Run(const std::string& sql) {
    const ResultCode result = RunSql(*db_, sql.c_str());
    ASSERT_TRUE(result == VORAX_SUCCESS || result == VORAX_ERR_NO_RESULT_COLUMNS) << sql << ": " << result;
  }
  StateQuery* Query(const char* name, const std::vector<std::string>& lines) {
    auto* query = new StateQuery(owner_.get());
    query->SetName(name);
    query->SetDatabase(db_);
    for (const std::string& line : lines) query->SQL()->Add(line);
    return query;
  }
  // The Code of every row of the table, in ID order, as "id:code".
  std::vector<std::string> TableRows() {
    StateQuery* reader = Query("qyRead", {"SELECT ID, Code", "FROM Ed", "ORDER BY ID"});
    reader->SetOptions({});
    std::vector<std::string> rows;
    for (reader->Open(); !reader->Eof(); reader->Next()) {
      rows.push_back(reader->FieldByName("ID")->GetAsString() + ":" + reader->FieldByName("Code")->GetAsString());
    }
    delete reader;
    return rows;
  }
  int Id(TVORAXDataset* dataset = nullptr) {
    return (dataset == nullptr ? query_ : dataset)->FieldByName("ID")->GetAsInteger();
  }

  TemporaryErrorLog log_;
  std::unique_ptr<rtl::TComponent> owner_ = std::make_unique<rtl::TComponent>(nullptr);
  TVORAXDatabase* db_ = new TVORAXDatabase(owner_.get());
  StateQuery* query_ = nullptr;
};

}  // namespace vorax::testing
