// Preparing the dataset's statements with their texts; a prepared SELECT gets its fields and
// its row cache.
#include <string>
#include <vector>

#include "rtl/Cp1250.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/TVORAXDatabase.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/TVORAXSQL.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {
namespace {

// An empty part is passed as absent.
const char* Part(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

bool TVORAXDataset::IsSelect() const {
  const std::string first = rtl::AnsiUpperCase(sql_->Get(0));
  const std::size_t start = first.find_first_not_of(' ');
  return start != std::string::npos && first.compare(start, 6, "SELECT") == 0;
}

void TVORAXDataset::Prepare() {
  CheckInactive();
  if (sql_->Count() == 0)
    RaiseVORAXErrorFmt(VORAX_ERR_NO_SQL, VORAXMessage(VORAX_ERR_NO_SQL), Name(), "TVORAXDataset.Prepare>1", Name());
  InternalPrepare();
}

void TVORAXDataset::PrepareOne(SQLHSTMT& Statement, const char* SelectFromPart, const char* Where, const char* Equality,
                               const char* Search, const char* GroupBy, std::int16_t Direction, const char* OrderBy,
                               const char* TrailerPart, const char* Caller) {
  CheckVORAXResult(
      htStatement, &Statement,
      VORAXPrepare(&Statement, SelectFromPart, Where, Equality, Search, GroupBy, Direction, OrderBy, TrailerPart),
      Caller, Name());
  if (prepareState_ < psPrepared) prepareState_ = psPrepared;
}

void TVORAXDataset::InternalPrepare() {
  if (database_ == nullptr) {
    RaiseVORAXErrorFmt(VORAX_ERR_NO_DATABASE, VORAXMessage(VORAX_ERR_NO_DATABASE), Name(),
                       "TVORAXDataset.InternalPrepare>1", Name());
  }
  if ((options_.Contains(dsoDeletable) || options_.Contains(dsoUpdatable)) && PrimaryKey.empty()) {
    RaiseVORAXErrorFmt(VORAX_ERR_NO_PRIMARY_KEY, VORAXMessage(VORAX_ERR_NO_PRIMARY_KEY), Name(),
                       "TVORAXDataset.InternalPrepare>2", Name());
  }
  // Batch separators of scripts end the statement here; the text keeps the ";".
  for (int i = 0; i < sql_->Count(); ++i) {
    if (rtl::AnsiUpperCase(sql_->Get(i)) == "GO") sql_->SetStrings(i, ";");
  }
  if (prepareState_ == psUnprepared) CreateStatement();

  if (options_.Empty()) {
    parts_.SelectFrom = StatementText(SQLLines());
    PrepareOne(selectStatement_, parts_.SelectFrom.c_str(), nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr,
               "TVORAXDataset.InternalPrepare>11");
  } else {
    ProcessSQL();
    if (options_.Contains(dsoSearchable) || masterSource_ != nullptr) {
      PrepareSearchStatements();
    } else {
      if (!searchField_.empty()) {
        RaiseVORAXErrorFmt(VORAX_ERR_SEARCH_FIELD_REFUSED, VORAXMessage(VORAX_ERR_SEARCH_FIELD_REFUSED), Name(),
                           "TVORAXDataset.InternalPrepare>5", Name());
      }
      PrepareOne(selectStatement_, parts_.SelectFrom.c_str(), nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr,
                 "TVORAXDataset.InternalPrepare>6");
    }
    PrepareModifyStatements();
  }
  sqlModified_ = false;
  if (!ComponentState().Contains(rtl::csDesigning) && prepareState_ >= psPrepared && IsSelect()) CreateCache();
}

void TVORAXDataset::PrepareSearchStatements() {
  // Copies, so that nothing the preparation runs can change the parts under the library.
  const std::string from = parts_.SelectFrom, where = parts_.WhereClause, search = searchField_,
                    groupBy = parts_.GroupByClause, orderBy = parts_.OrderByList, trailer = parts_.Trailer,
                    key = PrimaryKey;
  const std::int16_t direction = searchDirection_ == sdAscending ? 1 : 2;
  const bool searchable = options_.Contains(dsoSearchable);
  PrepareOne(selectStatement_, from.c_str(), Part(where), nullptr, searchable ? search.c_str() : nullptr, Part(groupBy),
             direction, Part(orderBy), Part(trailer), "TVORAXDataset.InternalPrepare>3");
  if (searchable && options_.Contains(dsoInsertable)) {
    PrepareOne(relocateStatement_, from.c_str(), Part(where), key.c_str(), search.c_str(), Part(groupBy), direction,
               Part(orderBy), Part(trailer), "TVORAXDataset.InternalPrepare>4");
  }
}

void TVORAXDataset::PrepareModifyStatements() {
  if (options_.Contains(dsoInsertable)) {
    PrepareOne(insertStatement_, parts_.InsertText.c_str(), nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr,
               "TVORAXDataset.InternalPrepare>7");
  }
  if (options_.Contains(dsoUpdatable)) {
    PrepareOne(updateStatement_, parts_.UpdateText.c_str(), nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr,
               "TVORAXDataset.InternalPrepare>8");
  }
  if (options_.Contains(dsoDeletable)) {
    PrepareOne(deleteStatement_, parts_.DeleteText.c_str(), nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr,
               "TVORAXDataset.InternalPrepare>9");
  }
}

std::vector<std::string> TVORAXDataset::SQLLines() const {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(sql_->Count()));
  for (int i = 0; i < sql_->Count(); ++i) lines.push_back(sql_->Get(i));
  return lines;
}

void TVORAXDataset::ProcessSQL() {
  TProcessSQLInput in;
  in.SQL = SQLLines();
  in.Searchable = options_.Contains(dsoSearchable);
  in.Insertable = options_.Contains(dsoInsertable);
  in.Deletable = options_.Contains(dsoDeletable);
  in.Updatable = options_.Contains(dsoUpdatable);
  in.IsSelect = !in.SQL.empty() && IsSelect();
  in.SearchField = searchField_;
  in.PrimaryKey = PrimaryKey;
  in.HasMasterSource = masterSource_ != nullptr;
  in.MasterField = masterField_;
  in.DetailField = detailField_;
  in.Name = Name();
  vorax::ProcessSQL(in, &database_->ConnectionHandle(), parts_);
}

}  // namespace vorax
