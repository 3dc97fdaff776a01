/*
 * Rebuilds the Partner table and wires up a form, an open database and a closed query for each
 * test. The table is made through a plain ODBC session before the components connect, so they find
 * it complete. That session is opened at its first use and serves the later statements of the same
 * test.
 */
#include "ControlsFixture.h"

#include <QTest>

#include <cstdio>

#include "rtl/ClassBuilder.h"
#include "rtl/Cp1250.h"
#include "uVORAXDatabase/TVORAXSQL.h"
#include "vcl/Application.h"
#include "vcl/Create.h"
#include "vcl/FormResources.h"

namespace vorax::testing {
namespace {

// Runs during static initialisation, so the resource is known before a fixture creates the form.
const bool registered = [] {
  vcl::RegisterFormResource("TControlsTestForm", R"(object ControlsTestForm: TControlsTestForm
  Left = 20
  Top = 20
  BorderStyle = bsSingle
  Caption = 'Vezérlők'
  ClientHeight = 300
  ClientWidth = 480
end
)");
  return true;
}();

// Adds the quotes only, so Text must not contain an apostrophe; the values in kPartners have none.
std::string Quoted(const std::string& Text) { return "'" + Text + "'"; }

std::string PartnerTable(TServer Server) {
  // The two servers name their date-time and GUID types differently; the other columns are
  // declared alike.
  const bool standIn = Server == TServer::StandIn;
  return std::string(
             "CREATE TABLE Partner (ID int PRIMARY KEY, Nev varchar(30), Kod smallint, Osszeg float, "
             "Arany real, Datum ") +
         (standIn ? "datetime" : "timestamp") + ", Azonosito " + (standIn ? "uniqueidentifier" : "uuid") + ")";
}

// A number in SQL's form, whatever the decimal separator of the settings.
std::string SqlNumber(double Value) {
  char text[32];
  // Seventeen significant digits let a double be read back as the same value, and even the longest
  // such text fits into 32 characters.
  std::snprintf(text, sizeof text, "%.17g", Value);
  return text;
}

std::string PartnerInsert(const TPartnerRow& Row) {
  return "INSERT INTO Partner (ID, Nev, Kod, Osszeg, Arany, Datum, Azonosito) VALUES (" + std::to_string(Row.ID) +
         ", " + Quoted(rtl::W(Row.Nev)) + ", " + std::to_string(Row.Kod) + ", " + SqlNumber(Row.Osszeg) + ", " +
         SqlNumber(Row.Arany) + ", " + Quoted(Row.Datum) + ", " + Quoted(Row.Azonosito) + ")";
}

}  // namespace

const rtl::TClassInfo& TControlsTestForm::StaticClass() {
  static const rtl::TClassInfo info = rtl::TClassBuilder<TControlsTestForm, vcl::TForm>("TControlsTestForm").Build();
  return info;
}

const rtl::TClassInfo& TControlsTestForm::ClassType() const { return StaticClass(); }

// server_ is initialised before the body runs, which Session() relies on. The log size is also
// taken before the first statement, so errors raised during this setup appear in NewErrorLog().
ControlsFixture::ControlsFixture(TServer Server)
    : server_(Server), form_(vcl::Create<TControlsTestForm>(nullptr)), logSizeAtStart_(ErrorLogText().size()) {
  Execute("DROP TABLE IF EXISTS Partner");
  Execute(PartnerTable(Server));
  for (const TPartnerRow& row : kPartners) Execute(PartnerInsert(row));

  // The form owns the database and the query and frees them, so the fixture keeps plain pointers.
  db_ = new TVORAXDatabase(form_.get());
  db_->SetName("dbMain");
  ConfigureDatabase(*db_, Server);
  db_->Open();
  query_ = new TVORAXQuery(form_.get());
  query_->SetName("qyPartner");
  query_->SetDatabase(db_);
  query_->SQL()->Add("SELECT ID, Nev, Kod, Osszeg, Arany, Datum, Azonosito");
  query_->SQL()->Add("FROM Partner");
  query_->PrimaryKey = "ID";
  query_->SetSearchField("ID");
  // An integer key cannot be found again after an insert; the row stays in the value buffers.
  query_->LocateAfterInsert = false;
}

void ControlsFixture::ShowForm() {
  form_->Show();
  form_->Widget()->activateWindow();
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_->Widget()));
}

sqlserver::testing::OdbcSession& ControlsFixture::Session() {
  if (!session_) session_ = std::make_unique<sqlserver::testing::OdbcSession>(ConnectionTextOf(server_));
  return *session_;
}

void ControlsFixture::Execute(const std::string& Sql) { Session().Execute(Sql); }

std::vector<sqlserver::testing::OdbcRow> ControlsFixture::Query(const std::string& Sql) { return Session().Query(Sql); }

void ControlsFixture::HandlePostedMessages() { vcl::Application->ProcessMessages(); }

// The log must not shrink during a test, since substr throws when its start lies beyond the end.
std::string ControlsFixture::NewErrorLog() const { return ErrorLogText().substr(logSizeAtStart_); }

}  // namespace vorax::testing
