// The update run behind "&START": every selected database gets its version table, the scripts
// and data sections of the package's newer versions, its version record and the [DATA] rows;
// then the program files, the shortcuts, the failure log and the final message.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "SetupIni.h"
#include "rtl/Strings.h"

namespace vorax {
class TVORAXQuery;
}

namespace vorax::setup {

class TfmMain;

class TUpdateRun {
 public:
  explicit TUpdateRun(TfmMain& Form) : form_(Form) {}

  // The whole run. An exception that ends it early still saves the failure log gathered so
  // far, with the aborting error as its last block, and then goes on to the caller.
  void Execute();

 private:
  void PrepareSteps();
  void UpdateDatabase(const std::string& Database);
  // Reads DBVerzio, creating it when the database has none.
  void ReadRecordedVersion();
  // Each newer folder's scripts and data section, then its version record.
  void RunNewerVersions();
  // Runs the folder's scripts in order; whether it held any.
  bool RunScripts(const std::string& VersionDir);
  // UPDATE of the version row, or INSERT of it while the database has none.
  void WriteVersionRecord(const std::string& Version);
  // The row's TRUNCATE or [DATASQL] statement, then its bulk load; a data file that cannot be
  // read is logged before anything touches the table.
  void ApplyDataRow(const TDataRow& Row, std::string_view ActionFailureText);
  void BulkInsert(const TDataRow& Row);
  void InstallProgramFiles();
  void Finish();
  // "A frissítés befejeződött!", as a warning with the count of failed steps and the failure
  // log's file when a step failed.
  void ReportCompletion();

  // Runs qySQL's text; a failure becomes one block of the failure log.
  void RunLogged(TVORAXQuery& Query, std::string_view FailureText);
  void LogFailure(std::string_view FailureText, const rtl::TStrings& Sql, std::string_view Message);
  void StepProgress();

  TfmMain& form_;
  rtl::TStringList failureLog_;
  int failedSteps_ = 0;  // the blocks of the failure log
  std::vector<int> scriptCounts_;
  TFileItems fileItems_;
  std::vector<TDataRow> dataRows_;
  rtl::TStringList desktopGroups_;
  std::string recordedVersion_;
  bool versionRowPresent_ = false;
  std::string lastAppliedVersion_;
};

}  // namespace vorax::setup
