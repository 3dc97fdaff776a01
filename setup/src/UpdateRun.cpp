#include "UpdateRun.h"

#include <exception>

#include "FailureLog.h"
#include "ProgramFiles.h"
#include "ProgramShortCuts.h"
#include "SqlLiteral.h"
#include "TarvikUtil.h"
#include "UpdatePackage.h"
#include "rtl/Cp1250.h"
#include "rtl/Exceptions.h"
#include "rtl/FileStream.h"
#include "uVORAXDatabase/TVORAXField.h"
#include "uVORAXDatabase/TVORAXSQL.h"
#include "udmBULK.h"
#include "udmMain.h"
#include "ufmMain.h"
#include "vcl/Application.h"
#include "vcl/Create.h"
#include "vcl/Dialogs.h"

namespace vorax::setup {

namespace {

const char* const kScriptFailed = " SQL script futtatása nem sikerült: ";
const char* const kDataFailed = " - SQL script futtatása nem sikerült: ";
const char* const kRunAborted = " A frissítés megszakadt: ";
const char* const kFinished = "A frissítés befejeződött!";

// The message of the exception being handled.
std::string CurrentExceptionMessage() {
  try {
    throw;
  } catch (const rtl::Exception& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return {};
  }
}

void ReplaceText(TVORAXQuery& query, const std::vector<std::string>& lines) {
  query.Close();
  query.SQL()->Clear();
  for (const std::string& line : lines) query.SQL()->Add(line);
}

std::string BulkSource(const TDataRow& row) { return DataFile(ExeDir, row.Key); }

// The server opens the data file itself, by the path the statement names.
std::vector<std::string> BulkInsertLines(const TDataRow& row) {
  return {"BULK INSERT " + row.Table, "FROM '" + SqlStringContent(BulkSource(row)) + "'",
          "WITH (DataFileType = 'native')"};
}

// dmBULK names the module for as long as it lives.
class CurrentBulkModule {
 public:
  CurrentBulkModule() { dmBULK = vcl::Create<TdmBULK>(vcl::Application); }
  ~CurrentBulkModule() {
    delete dmBULK;
    dmBULK = nullptr;
  }
  CurrentBulkModule(const CurrentBulkModule&) = delete;
  CurrentBulkModule& operator=(const CurrentBulkModule&) = delete;
};

// The reason the data file cannot be read, or the empty text when it can.
std::string DataFileProblem(const TDataRow& row) {
  try {
    rtl::TFileStream file(BulkSource(row), rtl::fmOpenRead);
  } catch (...) {
    return CurrentExceptionMessage();
  }
  return {};
}

void ProcessMessages() { vcl::Application->ProcessMessages(); }

}  // namespace

void TUpdateRun::Execute() {
  try {
    PrepareSteps();
    for (int i = 0; i < form_.Databases->Count(); ++i) UpdateDatabase(form_.Databases->Strings(i));
    InstallProgramFiles();
    Finish();
  } catch (...) {
    LogFailure(rtl::W(kRunAborted), *dmMain->qySQL->SQL(), CurrentExceptionMessage());
    try {
      SaveFailureLog(failureLog_, *form_.InstallDirs, form_.AppTitle);
    } catch (...) {
      // The log's own folder is what failed; the aborting error is the one to show.
    }
    throw;
  }
}

void TUpdateRun::PrepareSteps() {
  BeginWaitCursor();
  form_.SpeedButton_Start->SetEnabled(false);
  form_.SpeedButton_Cancel->SetEnabled(false);
  vcl::TProgressBar& progress = *form_.ProgressBar;
  progress.SetMax(0);

  const int databases = form_.Databases->Count();
  ListVersionFolders(ExeDir, *form_.VersionDirs);
  SortVersionFolders(*form_.VersionDirs);
  int steps = 0;
  rtl::TStringList scripts;
  for (int i = 0; i < form_.VersionDirs->Count(); ++i) {
    ListScripts(ExeDir, form_.VersionDirs->Strings(i), scripts);
    scriptCounts_.push_back(scripts.Count());
    steps += scripts.Count() * databases;
  }
  fileItems_ = ReadFileItems(*form_.Ini);
  steps += static_cast<int>(fileItems_.size()) * form_.InstallDirs->Count();
  dataRows_ = ReadDataRows(*form_.Ini, "DATA");
  steps += static_cast<int>(dataRows_.size()) * databases;
  progress.SetMax(steps);
  progress.Show();
}

void TUpdateRun::UpdateDatabase(const std::string& Database) {
  dmMain->dbMain->SetCurrentCatalog(Database);
  ReadRecordedVersion();
  RunNewerVersions();
  // Without a newer folder that held a script, the version that counted as recorded is written.
  if (lastAppliedVersion_.empty()) WriteVersionRecord(recordedVersion_);
  for (const TDataRow& row : dataRows_) {
    ApplyDataRow(row, rtl::W(kDataFailed));
    StepProgress();
    ProcessMessages();
  }
}

void TUpdateRun::ReadRecordedVersion() {
  rtl::TStringList tables;
  dmMain->dbMain->GetTableNames(&tables);
  bool hasTable = false;
  for (int i = 0; i < tables.Count() && !hasTable; ++i) hasTable = rtl::UpperCase(tables.Strings(i)) == "DBVERZIO";

  TVORAXQuery& query = *dmMain->qySQL;
  recordedVersion_.clear();
  versionRowPresent_ = false;
  if (hasTable) {
    ReplaceText(query, {"SELECT *", "FROM DBVerzio"});
    query.Open();
    // A first row whose version is NULL or empty still is a row: it is updated, never joined
    // by a second one.
    versionRowPresent_ = !query.IsEmpty();
    if (versionRowPresent_) recordedVersion_ = query.FieldByName("dbVer")->GetAsString();
    query.Close();
  } else {
    ReplaceText(query, {"CREATE TABLE DBVerzio(dbVer varchar(20))"});
    query.ExecuteScript();
  }
  if (recordedVersion_.empty()) recordedVersion_ = form_.CurrentVersion;
}

void TUpdateRun::RunNewerVersions() {
  lastAppliedVersion_.clear();
  for (int i = 0; i < form_.VersionDirs->Count(); ++i) {
    const std::string folder = form_.VersionDirs->Strings(i);
    const std::string version = VersionOfFolder(folder);
    if (CompareVersions(version, recordedVersion_) <= 0) {
      form_.ProgressBar->StepBy(scriptCounts_[static_cast<std::size_t>(i)]);
      continue;
    }
    const bool heldScripts = RunScripts(folder);
    for (const TDataRow& row : ReadDataRows(*form_.Ini, VersionDataSection(version))) {
      ApplyDataRow(row, rtl::W(kScriptFailed));
      ProcessMessages();
    }
    // Recorded as soon as the folder is done, even when its scripts failed: a run that breaks
    // off later goes on from the version it was in next time, and runs nothing twice before it.
    if (heldScripts) {
      lastAppliedVersion_ = version;
      WriteVersionRecord(version);
    }
  }
}

bool TUpdateRun::RunScripts(const std::string& VersionDir) {
  rtl::TStringList scripts;
  ListScripts(ExeDir, VersionDir, scripts);
  const bool heldScripts = scripts.Count() > 0;
  if (scripts.Count() > 1) SortScripts(scripts);
  TVORAXQuery& query = *dmMain->qySQL;
  while (scripts.Count() > 0) {
    const std::string script = scripts.Strings(0);
    query.Close();
    query.SQL()->Clear();
    query.SQL()->LoadFromFile(ExeDir + "Scripts\\" + VersionDir + "\\" + script);
    RunLogged(query, rtl::W(kScriptFailed) + script);
    scripts.Delete(0);
    StepProgress();
    ProcessMessages();
  }
  return heldScripts;
}

void TUpdateRun::WriteVersionRecord(const std::string& Version) {
  const std::string version = SqlStringContent(Version);
  TVORAXQuery& query = *dmMain->qySQL;
  if (versionRowPresent_) {
    ReplaceText(query, {"UPDATE DBVerzio", "SET dbVer='" + version + "'"});
  } else {
    ReplaceText(query, {"INSERT INTO DBVerzio", "VALUES('" + version + "')"});
  }
  query.ExecuteScript();
  // The row written is the one every later record of the run updates.
  versionRowPresent_ = true;
}

void TUpdateRun::ApplyDataRow(const TDataRow& Row, std::string_view ActionFailureText) {
  if (const std::string problem = DataFileProblem(Row); !problem.empty()) {
    rtl::TStringList bulk;
    for (const std::string& line : BulkInsertLines(Row)) bulk.Add(line);
    LogFailure(rtl::W(kDataFailed), bulk, problem);
    return;
  }
  if (const std::string statement = ActionStatement(Row, *form_.Ini); !statement.empty()) {
    TVORAXQuery& query = *dmMain->qySQL;
    ReplaceText(query, {statement});
    RunLogged(query, ActionFailureText);
  }
  BulkInsert(Row);
}

void TUpdateRun::BulkInsert(const TDataRow& Row) {
  // Its creation handler logs in to the database being updated over a second connection.
  const CurrentBulkModule module;
  ReplaceText(*dmBULK->qyBULK, BulkInsertLines(Row));
  RunLogged(*dmBULK->qyBULK, rtl::W(kDataFailed));
}

void TUpdateRun::InstallProgramFiles() {
  CopyProgramFiles(fileItems_, *form_.InstallDirs, ExeDir, form_.SystemDir, [this] {
    StepProgress();
    ProcessMessages();
  });
}

void TUpdateRun::Finish() {
  const TMainSection main{form_.AppTitle,
                          form_.MainApp,
                          form_.MainDB,
                          form_.RootDir,
                          form_.ODBCAlias,
                          form_.DesktopProgramGroup,
                          form_.ProgramsProgramGroup};
  const bool shortCutMade = MakeProgramShortCuts(fileItems_, *form_.InstallDirs, main, desktopGroups_);
  SaveFailureLog(failureLog_, *form_.InstallDirs, form_.AppTitle);
  if (shortCutMade) OpenDesktopGroup(desktopGroups_);

  form_.SpeedButton_Cancel->Hide();
  form_.SpeedButton_Close->Show();
  EndWaitCursor();
  vcl::Application->BringToFront();
  ReportCompletion();
}

void TUpdateRun::ReportCompletion() {
  if (failedSteps_ == 0) {
    vcl::MessageDlg(rtl::W(kFinished), vcl::mtInformation, {vcl::mbOK}, 0);
    return;
  }
  // The run is over, but not everything was done: the operator learns how much failed and
  // where the failure log tells why.
  std::string text = rtl::W(kFinished) + "\r\n" + std::to_string(failedSteps_) + rtl::W(" lépés nem sikerült.");
  if (form_.InstallDirs->Count() > 0) {
    text += rtl::W(" A hibák leírása a naplófájlban olvasható:") + "\r\n" +
            FailureLogFile(form_.InstallDirs->Strings(0), form_.AppTitle);
  }
  vcl::MessageDlg(text, vcl::mtWarning, {vcl::mbOK}, 0);
}

void TUpdateRun::RunLogged(TVORAXQuery& Query, std::string_view FailureText) {
  try {
    Query.ExecuteScript();
  } catch (...) {
    LogFailure(FailureText, *Query.SQL(), CurrentExceptionMessage());
  }
}

void TUpdateRun::LogFailure(std::string_view FailureText, const rtl::TStrings& Sql, std::string_view Message) {
  ++failedSteps_;
  AppendFailureBlock(failureLog_, FailureText, Sql, dmMain->dbMain->CurrentCatalog(), Message);
}

void TUpdateRun::StepProgress() { form_.ProgressBar->StepIt(); }

}  // namespace vorax::setup
