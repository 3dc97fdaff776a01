// The shared fixture of the controls' tests: a shown form that owns a connection and a query
// qyPartner over the table Partner, whose eight known rows hold a column of every field class,
// each column in the order of ID. The table is made afresh for every test, on the stand-in or on
// PostgreSQL. Controls are placed on the form and driven with the class library's test input.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ControlsDataSources.h"
#include "rtl/FormatSettings.h"
#include "sqlserver/testing/OdbcSession.h"
#include "uVORAXDatabase/TVORAXDatabase.h"
#include "uVORAXDatabase/TVORAXField.h"
#include "uVORAXDatabase/TVORAXQuery.h"
#include "vcl/Form.h"
#include "vcl/testing/ApplicationTest.h"
#include "vcl/testing/DialogWatcher.h"

namespace vorax::testing {

// One row of Partner, texts in UTF-8.
struct TPartnerRow {
  std::int32_t ID;
  const char* Nev;        // varchar(30)
  std::int16_t Kod;       // smallint
  double Osszeg;          // float
  float Arany;            // real
  const char* Datum;      // datetime, "yyyy-mm-dd"
  const char* Azonosito;  // uniqueidentifier
};

inline constexpr std::array<TPartnerRow, 8> kPartners{{
    {1, "Bartók", 10, -2.5, 0.5F, "1753-03-15", "0A1AFFFF-0000-0000-0000-000000000001"},
    {2, "Erkel", 20, 0, 1.25F, "1800-06-01", "0A1B0000-0000-0000-0000-0000000000FF"},
    {3, "Kodály", 30, 3.5, 2.5F, "1950-01-01", "0A1B0001-0000-0000-0000-000000000000"},
    {4, "Kovács", 40, 3.75, 3.5F, "2000-06-15", "1B2C3D4E-0000-0000-0000-000000000000"},
    {5, "Liszt", 50, 12, 10.5F, "2001-05-05", "1B2C3D4F-0000-0000-0000-000000000000"},
    {6, "Petőfi", 60, 100, 12.25F, "2001-11-11", "A0000000-0000-0000-0000-000000000000"},
    {7, "Szabó", 70, 250.5, 25.5F, "2001-12-15", "B0000000-0000-0000-0000-000000000000"},
    {8, "Weöres", 80, 1000, 100, "2001-12-31", "C0000000-0000-0000-0000-000000000000"},
}};

// A plain form of its own resource, on which the tests place their controls.
class TControlsTestForm : public vcl::TForm {
 public:
  explicit TControlsTestForm(rtl::TComponent* AOwner) : TForm(AOwner) {}
  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;
};

class ControlsFixture : public vcl::testing::ApplicationTest {
 protected:
  explicit ControlsFixture(TServer Server = TServer::StandIn);
  // The regional settings a test changed are put back.
  ~ControlsFixture() override { rtl::FormatSettings() = settings_; }

  // Shows the form and makes it the active window, so that keys reach its focused control.
  void ShowForm();
  // A control of the form at the given place.
  template <class T>
  T* Place(int Left, int Top, int Width, int Height) {
    auto* control = new T(form_.get());
    control->SetParent(form_.get());
    control->SetBounds(Left, Top, Width, Height);
    return control;
  }

  // Runs SQL on a session of its own, beside the components.
  void Execute(const std::string& Sql);
  // Every row of a query run on such a session; values as the driver writes them.
  std::vector<sqlserver::testing::OdbcRow> Query(const std::string& Sql);
  // Empties Partner, so that the query opens without rows.
  void EmptyPartners() { Execute("DELETE FROM Partner"); }

  // The posted data events are handled.
  static void HandlePostedMessages();
  TVORAXField* Field(const char* Name) { return query_->FieldByName(Name); }
  // The ID of the query's current row.
  std::int32_t CurrentID() { return Field("ID")->GetAsInteger(); }
  // What the error log received since the fixture was made.
  std::string NewErrorLog() const;

  TServer server_;
  vcl::testing::DialogWatcher dialogs_;
  std::unique_ptr<TControlsTestForm> form_;
  // Connected.
  TVORAXDatabase* db_ = nullptr;
  // "SELECT ID, Nev, Kod, Osszeg, Arany, Datum, Azonosito FROM Partner": searchable by ID,
  // insertable and updatable with the key ID, not yet open.
  TVORAXQuery* query_ = nullptr;

 private:
  sqlserver::testing::OdbcSession& Session();

  rtl::TFormatSettings settings_ = rtl::FormatSettings();
  std::unique_ptr<sqlserver::testing::OdbcSession> session_;
  std::size_t logSizeAtStart_ = 0;
};

}  // namespace vorax::testing
