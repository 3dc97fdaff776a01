// A test of the update run: the program started on a package of its own, an installation of
// Raktar.exe 1.0.0.0 under C:\Program Files\Tarvik\Raktar\, the shell folders of ShellFolders.h,
// databases of its own on the stand-in (named by a prefix no other test uses), the shell's
// "open" requests recorded, and the server's tables read back through a login of the test.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "SetupProgramFixture.h"
#include "ShellFolders.h"
#include "sqlserver/testing/NativeBulkWriter.h"
#include "sqlserver/testing/TestDataSource.h"
#include "odbc/testing/WorkFolder.h"
#include "uVORAXDatabase/TFieldList.h"
#include "uVORAXDatabase/TVORAXField.h"
#include "uVORAXDatabase/TVORAXSQL.h"
#include "win/ShellOpen.h"
#include "win/testing/PeFixture.h"

namespace vorax::setup::testing {

inline constexpr const char* kInstallDir = "C:\\Program Files\\Tarvik\\Raktar\\";

class UpdateRunTest : public SetupProgramTest {
 protected:
  UpdateRunTest()
      : prefix_("Frissit" + std::to_string(++runs_) + "_"),
        packageDir_(std::string(1, kServerDrive) + ":\\" + prefix_ + "\\") {
    // The package lies where the stand-in finds its data files too.
    package_.Drives().MapDrive(kServerDrive, win::DriveType::Remote, ServerDriveRoot());
    ExeDir = packageDir_;
    WriteShellFolderRegistry(package_);
    win::testing::WritePeFile(package_.HostPath(std::string(kInstallDir) + "Raktar.exe"), win::testing::PeFormat::Pe32,
                              win::testing::SameVersion({1, 0, 0, 0}));
    previousRunner_ = win::SetCommandRunner([this](const std::vector<std::string>& argv) {
      opened_.push_back(argv.at(1));
      return win::kShellOpenSucceeded;
    });
  }
  ~UpdateRunTest() override { win::SetCommandRunner(previousRunner_); }

  // The [MAIN] section of the package; sections after it come from the test.
  std::string MainSection() const {
    return "[MAIN]\r\nAppTitle=Raktár\r\nMainApp=Raktar.exe\r\nMainDB=" + prefix_ +
           "\r\nRootDir=Raktar\r\nDesktop_ProgramGroup=Tarvik\r\nPrograms_ProgramGroup=Tarvik\r\n";
  }
  void WritePackage(const std::string& utf8Sections = "") {
    WritePackageFile("setup.ini", MainSection() + utf8Sections);
  }
  // A file of the package, its name and content given in UTF-8.
  void WritePackageFile(const std::string& relativePath, const std::string& utf8Text) {
    win::testing::TemporaryDrives::WriteFile(PackageHostPath(relativePath), rtl::W(utf8Text));
  }
  std::string PackageHostPath(const std::string& relativePath) const {
    return rtl::CurrentPathResolver().ToHost(packageDir_ + rtl::W(relativePath));
  }

  // A database of the test: its name is the prefix + suffix.
  std::string CreateDatabase(const std::string& suffix) {
    const std::string name = prefix_ + suffix;
    sqlserver::testing::CreateDatabase((odbc::testing::ProcessFolder() / kLocalServer).string(), name);
    return name;
  }
  void WriteScript(const std::string& relativePath, const std::string& utf8Text) {
    WritePackageFile("Scripts\\" + relativePath, utf8Text);
  }

  // Starts the program and presses "&START".
  void Run() {
    CreateProgram();
    ASSERT_FALSE(application_.Terminated());
    fmMain->SpeedButton_Start->Click();
  }

  // Starts the program with the link of its main connection breaking after that many statements.
  void CreateProgramWithLinkBreakingAfter(int statements) {
    CreateProgram();
    TVORAXDatabase& main = *dmMain->dbMain;
    main.Close();
    main.Params()->Add("LinkFailAfter=" + std::to_string(statements));
    main.Open();
  }

  // Runs one batch (UTF-8) on a database over a login of the test.
  void Execute(const std::string& database, const std::string& sql) {
    rtl::TComponent owner(nullptr);
    Query(owner, database, sql).ExecuteScript();
  }
  // The first column of every row as text, "NULL" for NULL.
  std::vector<std::string> Column(const std::string& database, const std::string& sql) {
    rtl::TComponent owner(nullptr);
    TVORAXQuery& query = Query(owner, database, sql);
    query.Open();
    std::vector<std::string> values;
    for (; !query.Eof(); query.Next()) {
      TVORAXField* field = query.Fields()->Items(0);
      values.push_back(field->IsNull() ? "NULL" : field->GetAsString());
    }
    return values;
  }
  // The final message of a run in which `failed` steps failed, as its box shows it (UTF-8).
  static std::string FinishedWithFailures(int failed) {
    return "A frissítés befejeződött!\r\n" + std::to_string(failed) +
           " lépés nem sikerült. A hibák leírása a naplófájlban olvasható:\r\n" + kInstallDir + "Setup_Raktár.log";
  }
  std::vector<std::string> Versions(const std::string& database) {
    return Column(database, "SELECT dbVer FROM DBVerzio");
  }
  bool HasTable(const std::string& database, const std::string& table) {
    return !Column(database, "SELECT name FROM sysobjects WHERE xtype = 'U' AND name = '" + table + "'").empty();
  }

  // The failure log with the time of every block written as "<time>".
  // (A plain scan: GCC 12 warns inside std::regex at -O2, which CI treats as an error.)
  std::string FailureLog() const {
    const std::string log = ReadFileBytes(std::string(kInstallDir) + rtl::W("Setup_Raktár.log"));
    static constexpr std::string_view kShape = "9999.99.99 99:99:99";
    const auto timeAt = [&](std::size_t at) {
      if (at + kShape.size() > log.size()) return false;
      for (std::size_t i = 0; i < kShape.size(); ++i) {
        const char c = log[at + i];
        if (kShape[i] == '9' ? (c < '0' || c > '9') : c != kShape[i]) return false;
      }
      return true;
    };
    std::string out;
    for (std::size_t at = 0; at < log.size();) {
      const bool lineStart = at == 0 || log[at - 1] == '\n';
      if (lineStart && timeAt(at)) {
        out += "<time>";
        at += kShape.size();
      } else {
        out += log[at++];
      }
    }
    return out;
  }

  std::string prefix_;
  std::string packageDir_;  // ExeDir: on the stand-in's drive, a folder of the test's own
  std::vector<std::string> opened_;

 private:
  TVORAXQuery& Query(rtl::TComponent& owner, const std::string& database, const std::string& sql) {
    auto* connection = new TVORAXDatabase(&owner);
    connection->SetAliasName(kLocalServer);
    connection->Params()->Add("UID=sa");
    connection->Params()->Add(std::string("PWD=") + kSaPassword);
    connection->SetCurrentCatalog(database);
    connection->Open();
    auto* query = new TVORAXQuery(&owner);
    query->SetDatabase(connection);
    // Read-only statements, as the program's own query runs them.
    query->SetOptions({});
    query->SetCursorType(ctStatic);
    query->SQL()->SetText(rtl::W(sql));
    return *query;
  }

  static inline int runs_ = 0;
  win::CommandRunner previousRunner_;
};

// A data file of the table Cikk(Kod int NOT NULL, Nev varchar(40) NULL) in native format.
inline void WriteCikkRows(const std::string& hostPath, const std::vector<std::pair<int, std::string>>& rows) {
  sqlserver::testing::NativeBulkWriter writer;
  for (const auto& [kod, nev] : rows) writer.Int(kod, false).Chars(rtl::W(nev));
  writer.Save(hostPath);
}

}  // namespace vorax::setup::testing
