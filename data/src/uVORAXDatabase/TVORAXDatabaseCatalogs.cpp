// The catalogs a login can use and the tables of a catalog, read from the server's system
// tables on a temporary second connection, so that this connection, its current catalog and
// its datasets stay as they are.
#include <memory>
#include <string>

#include "uVORAXConsts.h"
#include "uVORAXDatabase/TVORAXDatabase.h"
#include "uVORAXDatabase/TVORAXField.h"
#include "uVORAXDatabase/TVORAXQuery.h"
#include "uVORAXDatabase/TVORAXSQL.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {
namespace {

// A second connection with the data source and parameters of Source, started in Catalog (in
// the login's default database when Catalog is empty), and one query without options on it.
// Both are freed when the listing ends; only Close lets their closing failures through.
class TListingConnection {
 public:
  TListingConnection(TVORAXDatabase& Source, const std::string& Catalog)
      : database_(std::make_unique<TVORAXDatabase>(&Source)) {
    database_->SetAliasName(Source.AliasName());
    for (int i = 0; i < Source.Params()->Count(); ++i) database_->Params()->Add(Source.Params()->Get(i));
    if (!Catalog.empty()) database_->SetCurrentCatalog(Catalog);
    database_->Open();
    query_ = std::make_unique<TVORAXQuery>(database_.get());
    query_->SetDatabase(database_.get());
    query_->SetOptions({});
  }

  TVORAXDatabase& Database() const { return *database_; }
  TVORAXQuery& Query() const { return *query_; }

  // The end of a listing that went well: a failure to close is the caller's to hear.
  void Close() {
    query_->Close();
    query_.reset();
    database_->Close();
  }

 private:
  // Members go in reverse order: the query before its connection.
  std::unique_ptr<TVORAXDatabase> database_;
  std::unique_ptr<TVORAXQuery> query_;
};

// The server denied the login that database; any other failure ends the listing.
bool IsRefusedSwitch(const EVORAXError& e) {
  return e.ErrorCode() == VORAX_ERROR && e.Message().find("\r[42000] ") != std::string::npos;
}

// Moves the scanning connection to Catalog; false when the server refuses it (the refusal is
// in the error log).
bool SwitchedTo(TVORAXDatabase& scan, const std::string& Catalog) {
  try {
    scan.SetCurrentCatalog(Catalog);
    return true;
  } catch (const EVORAXError& e) {
    if (!IsRefusedSwitch(e)) throw;
    return false;
  }
}

// Both listings need an open connection; the check names no component, only the connection.
void CheckOpenForListing(const TVORAXDatabase& Database) {
  if (!Database.GetConnected()) {
    RaiseVORAXErrorFmt(VORAX_ERR_DATABASE_CLOSED, VORAXMessage(VORAX_ERR_DATABASE_CLOSED), Database.Name(),
                       "TVORAXDatabase.GetCatalogs>8", "");
  }
}

}  // namespace

void TVORAXDatabase::GetCatalogs(rtl::TStrings* List) {
  CheckOpenForListing(*this);
  List->Clear();
  GetCatalogList(List);
}

void TVORAXDatabase::GetCatalogList(rtl::TStrings* List) {
  CheckOpenForListing(*this);
  TListingConnection listing(*this, "master");
  TVORAXQuery& query = listing.Query();
  query.SQL()->Add("SELECT name");
  query.SQL()->Add("FROM sysdatabases");
  query.Open();
  List->Clear();
  // The query's cursor stays open while its connection goes from catalog to catalog.
  TVORAXDatabase& scan = listing.Database();
  scan.CatalogScan = true;
  try {
    while (!query.Eof()) {
      if (SwitchedTo(scan, query.FieldByName("name")->GetAsString())) {
        List->Add(query.FieldByName("name")->GetAsString());
      }
      query.Next();
    }
  } catch (...) {
    scan.CatalogScan = false;
    throw;
  }
  scan.CatalogScan = false;
  listing.Close();
}

void TVORAXDatabase::GetTableNames(rtl::TStrings* List) {
  CheckOpenForListing(*this);
  TListingConnection listing(*this, currentCatalog_);
  TVORAXQuery& query = listing.Query();
  query.SQL()->Add("SELECT name");
  query.SQL()->Add("FROM sysobjects");
  query.SQL()->Add("WHERE (xtype = 'U') OR (xtype = 'S')");
  query.SQL()->Add("ORDER BY name");
  query.Open();
  List->Clear();
  while (!query.Eof()) {
    List->Add(query.FieldByName("name")->GetAsString());
    query.Next();
  }
  listing.Close();
}

}  // namespace vorax
