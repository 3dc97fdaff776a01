/*
 * Fills the three demo databases with tables and sample rows, one after another, each through its
 * own session that ends with its function. None of the CREATE TABLE statements checks for an
 * existing table, so the databases must start without them.
 */
#include "DemoDatabases.h"

#include <string>

#include "DemoPackage.h"
#include "DemoSession.h"
#include "ScriptBatches.h"
#include "UpdatePackage.h"
#include "rtl/Cp1250.h"

namespace vorax::setup::demo {
namespace {

// The literals in this file are UTF-8 with Hungarian letters, so they pass through rtl::W before
// execution; script batches are executed without that step.
void Run(OdbcSession& session, std::initializer_list<std::string_view> utf8Statements) {
  for (std::string_view statement : utf8Statements) session.Execute(rtl::W(statement));
}

void FillVersionedDatabase(std::string_view password) {
  OdbcSession session(DemoConnectionText(password, kVersionedDatabase));
  for (const DemoScript& script : DemoScripts()) {
    // Scripts of later folders are skipped, which leaves the database at the first version, ready
    // to be upgraded.
    if (script.folder != kFirstVersionFolder) continue;
    for (const std::string& batch : ScriptBatches(script.text)) session.Execute(batch);
  }
  // Cikk is not created here, so these rows have to come after the scripts.
  Run(session, {"INSERT INTO Cikk (Cikkszám, Megnevezés, Egységár) VALUES ('C-100', 'Csavarhúzó', 3990)",
                "INSERT INTO Cikk (Cikkszám, Megnevezés, Egységár) VALUES ('C-900', 'Kifutott termék', 100)",
                "CREATE TABLE DBVerzio(dbVer varchar(20))"});
  // The version is derived from the same folder constant that selected the scripts, so the
  // recorded value follows if that constant changes.
  session.Execute("INSERT INTO DBVerzio VALUES('" + VersionOfFolder(kFirstVersionFolder) + "')");
}

void FillUnversionedDatabase(std::string_view password) {
  OdbcSession session(DemoConnectionText(password, kUnversionedDatabase));
  // The table comes before its rows. The second partner has no city, which the nullable column
  // allows.
  Run(session, {"CREATE TABLE Partner (Kód varchar(10) NOT NULL PRIMARY KEY, Név varchar(60) NOT NULL, "
                "Város varchar(40) NULL)",
                "INSERT INTO Partner (Kód, Név, Város) VALUES ('P101', 'Budai Vasudvar', 'Budapest')",
                "INSERT INTO Partner (Kód, Név, Város) VALUES ('P102', 'Hegyvidék Kereskedés', NULL)"});
}

void FillOtherDatabase(std::string_view password) {
  OdbcSession session(DemoConnectionText(password, kOtherDatabase));
  Run(session, {"CREATE TABLE Főkönyv (Számla varchar(8) NOT NULL PRIMARY KEY, Megnevezés varchar(60) NOT NULL)",
                "INSERT INTO Főkönyv (Számla, Megnevezés) VALUES ('381', 'Pénztár')",
                "INSERT INTO Főkönyv (Számla, Megnevezés) VALUES ('384', 'Elszámolási betétszámla')"});
}

}  // namespace

void FillDatabases(std::string_view password) {
  FillVersionedDatabase(password);
  FillUnversionedDatabase(password);
  FillOtherDatabase(password);
}

}  // namespace vorax::setup::demo
