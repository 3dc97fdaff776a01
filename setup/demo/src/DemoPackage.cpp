/*
 * Produces the update package in memory and writes it below the layout's package folder. The
 * scripts, the bulk rows and "setup.ini" depend on each other: scripts create the tables, the row
 * builders emit their columns in the same order, and the ini names the data and program files that
 * WritePackage stores. A change to a table, a column or a file name therefore has to be made in
 * each of these places. Text passes through WindowsText, which gives it the Windows-1250 encoding
 * and line ends.
 */
#include "DemoPackage.h"

#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "rtl/Cp1250.h"
#include "sqlserver/testing/NativeBulkWriter.h"
#include "win/testing/PeFixture.h"
#include "win/testing/TemporaryDrives.h"

namespace vorax::setup::demo {
namespace {

namespace fs = std::filesystem;
using sqlserver::testing::NativeBulkWriter;
using win::testing::TemporaryDrives;

// UTF-8 lines joined by "\r\n" (the last one too), in Windows-1250.
std::string WindowsText(std::initializer_list<std::string_view> lines) {
  std::string text;
  // An empty entry still yields a bare "\r\n", which makes the blank lines between the sections of
  // "setup.ini".
  for (std::string_view line : lines) text += rtl::W(line) + "\r\n";
  return text;
}

std::vector<DemoScript> BuildScripts() {
  return {
      {kFirstVersionFolder, rtl::W("1_táblák.sql"),
       WindowsText({"-- Raktár 1.2.0.9: a cikkek és a partnerek törzsadatai", "CREATE TABLE Cikk (",
                    "  Azonosító int IDENTITY(1,1) NOT NULL PRIMARY KEY,", "  Cikkszám varchar(20) NOT NULL,",
                    "  Megnevezés varchar(60) NOT NULL,", "  Egységár float NULL", ")", "GO", "-- Vevők és szállítók",
                    "CREATE TABLE Partner (", "  Kód varchar(10) NOT NULL PRIMARY KEY,", "  Név varchar(60) NOT NULL,",
                    "  Város varchar(40) NULL", ")", "GO"})},
      {kFirstVersionFolder, rtl::W("2_partnerek.sql"),
       WindowsText({"-- A saját cég mindig partner", "INSERT INTO Partner (Kód, Név, Város)",
                    "VALUES ('P001', 'Tarvik Kft.', 'Győr')", "GO"})},
      {kSecondVersionFolder, rtl::W("1_raktár.sql"),
       WindowsText({"-- Raktár 1.2.0.10: több raktár", "CREATE TABLE Raktár (",
                    "  Kód varchar(10) NOT NULL PRIMARY KEY,", "  Név varchar(40) NOT NULL", ")", "GO",
                    "INSERT INTO Raktár (Kód, Név) VALUES ('R01', 'Központi raktár')", "GO",
                    "INSERT INTO Raktár (Kód, Név) VALUES ('R02', 'Szegedi telephely')", "GO"})},
      {kSecondVersionFolder, rtl::W("2_készlet.sql"),
       WindowsText({"-- Készlet raktáranként; a kezdő készletet a DATA1.2.0.10 szakasz tölti", "CREATE TABLE Készlet (",
                    "  Raktár varchar(10) NOT NULL,", "  Cikkszám varchar(20) NOT NULL,", "  Mennyiség int NOT NULL",
                    ")", "GO"})},
      {kSecondVersionFolder, rtl::W("10_nézet.sql"),
       WindowsText({"-- A készlet értéke raktáranként: a 2_készlet.sql után fut (10 > 2)",
                    "CREATE VIEW KészletÉrték AS", "SELECT k.Raktár, SUM(k.Mennyiség * c.Egységár) AS Érték",
                    "FROM Készlet k", "JOIN Cikk c ON c.Cikkszám = k.Cikkszám", "GROUP BY k.Raktár", "GO"})},
      {kThirdVersionFolder, rtl::W("1_árváltozás.sql"),
       WindowsText({"-- Raktár 1.3.0.0: kedvezmény a cikkeken", "ALTER TABLE Cikk ADD Kedvezmény float NULL", "GO",
                    "-- Ahol a város hiányzik, a központé", "UPDATE Partner SET Város = 'Győr' WHERE Város IS NULL",
                    "GO"})},
  };
}

// Cikk as 1.3.0.0 leaves it: Azonosító (identity, numbered anew), Cikkszám, Megnevezés,
// Egységár, Kedvezmény.
std::string ArticleRows() {
  NativeBulkWriter w;
  const struct {
    const char* code;
    const char* name;
    double price;
    double discount;
  } articles[] = {{"C-100", "Csavarhúzó készlet", 4990.0, 0.0},
                  {"C-200", "Kalapács 500 g", 3250.0, 0.1},
                  {"C-300", "Fűrész, 550 mm", 6800.0, 0.05},
                  {"C-400", "Létra, háromrészes", 28900.0, 0.0}};
  for (const auto& a : articles) {
    // The calls follow the column order of Cikk, with Kedvezmény last because ALTER TABLE appends
    // it. The flag is false for the NOT NULL identity and true for the float columns, which allow
    // NULL. The 0 only fills the identity's place.
    w.Int(0, false).Chars(rtl::W(a.code)).Chars(rtl::W(a.name)).Float(a.price, true);
    // A discount of 0.0 means none and is stored as NULL, so C-100 and C-400 get NULL while C-200
    // gets 0.1 and C-300 gets 0.05.
    if (a.discount == 0.0) {
      w.FixedNull();
    } else {
      w.Float(a.discount, true);
    }
  }
  return w.Bytes();
}

// Partner: Kód, Név, Város (nullable).
std::string PartnerRows() {
  NativeBulkWriter w;
  // P001 is left out on purpose: a script inserts it, the [DATASQL] statement spares it, and Kód
  // is the primary key, so a second P001 would be rejected. P003 has no city and shows the NULL
  // case.
  w.Chars("P002").Chars(rtl::W("Dunai Építő Zrt.")).Chars("Szeged");
  w.Chars("P003").Chars(rtl::W("Kovács és Társa Bt.")).VariableNull();
  return w.Bytes();
}

// Készlet: Raktár, Cikkszám, Mennyiség.
std::string StockRows() {
  NativeBulkWriter w;
  // The codes must match rows of Raktár and Cikk, because the view joins on Cikkszám and drops
  // stock without an article. With the prices above it gives R01 25 * 4990 + 40 * 3250 = 254750
  // and R02 12 * 6800 = 81600.
  w.Chars("R01").Chars("C-100").Int(25, false);
  w.Chars("R01").Chars("C-200").Int(40, false);
  w.Chars("R02").Chars("C-300").Int(12, false);
  return w.Bytes();
}

}  // namespace

const std::vector<DemoScript>& DemoScripts() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const std::vector<DemoScript> scripts = BuildScripts();
  return scripts;
}

std::string DemoSetupIni() {
  const auto key = [](std::string_view name, std::string_view value) {
    return std::string(name) + "=" + std::string(value);
  };
  return WindowsText({"[MAIN]",
                      key("AppTitle", kAppTitle),
                      key("MainApp", kMainApp),
                      key("MainDB", kMainDB),
                      key("RootDir", kRootDir),
                      key("ODBCAlias", kDataSource),
                      key("Desktop_ProgramGroup", kProgramGroup),
                      key("Programs_ProgramGroup", kProgramGroup),
                      "",
                      "[FILES]",
                      "Raktar.exe=Raktar.exe;SC_DESKTOP;SC_PROGRAMS;NAME=Tarvik Raktár",
                      "Leltar.exe=Leltar.exe;SC_DESKTOP;SC_PROGRAMS;NAME=Leltár",
                      "Nyomtat.dll=Nyomtat.dll",
                      "kezikonyv.txt=Súgó\\Kézikönyv.txt",
                      "tvkcomm.dll=tvkcomm.dll;SYSTEM",
                      "",
                      "[DATA]",
                      "cikk.dat=TRUNCATE;Cikk",
                      "partner.dat=SQL;Partner",
                      "",
                      "[DATA1.2.0.10]",
                      "keszlet.dat=Készlet",
                      "",
                      "[DATASQL]",
                      "partner.dat=DELETE FROM Partner WHERE Kód <> 'P001'"});
}

void WritePackage(const DemoLayout& layout) {
  const std::string package = DemoLayout::PackageDir();
  // Checked before the first write, so files of an earlier package are never mixed with new ones.
  if (fs::exists(layout.Host(package))) throw std::runtime_error("the package folder exists already");
  TemporaryDrives::WriteFile(layout.Host(package + "setup.ini").string(), DemoSetupIni());
  for (const DemoScript& script : DemoScripts()) {
    TemporaryDrives::WriteFile(layout.Host(package + "Scripts\\" + script.folder + "\\" + script.name).string(),
                               script.text);
  }
  TemporaryDrives::WriteFile(layout.Host(package + "Data\\cikk.dat").string(), ArticleRows());
  TemporaryDrives::WriteFile(layout.Host(package + "Data\\partner.dat").string(), PartnerRows());
  TemporaryDrives::WriteFile(layout.Host(package + "Data\\keszlet.dat").string(), StockRows());

  const auto version = win::testing::SameVersion(kPackageVersion);
  for (const char* program : {"Raktar.exe", "Leltar.exe", "Nyomtat.dll", "tvkcomm.dll"}) {
    win::testing::WritePeFile(layout.Host(package + "Files\\" + program).string(), win::testing::PeFormat::Pe32,
                              version);
  }
  // The manual is plain text and has no version resource.
  TemporaryDrives::WriteFile(
      layout.Host(package + "Files\\kezikonyv.txt").string(),
      WindowsText({"Tarvik Raktár 1.3.0.0", "", "Újdonság: kedvezmény a cikkeken, több raktár."}));
}

}  // namespace vorax::setup::demo
