// "setup.ini", the instructions of the update package: the [MAIN] keys, the program files of
// [FILES], the data rows of [DATA] and of the version data sections, and [DATASQL].
// Sections are read in file order; in [FILES] and the data sections a key with an empty value
// is skipped and a key given twice counts once, with its first value.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Strings.h"

namespace rtl {
class TIniFile;
}

namespace vorax::setup {

// [MAIN]; every key defaults to the empty text except ODBCAlias.
struct TMainSection {
  std::string AppTitle;
  std::string MainApp;
  std::string MainDB;
  std::string RootDir;
  std::string ODBCAlias;
  std::string DesktopProgramGroup;   // Desktop_ProgramGroup
  std::string ProgramsProgramGroup;  // Programs_ProgramGroup
};

TMainSection ReadMainSection(const rtl::TIniFile& ini);

// One line of [FILES]: source "=" destination [";" option]...
class TFileItem {
 public:
  std::string Source;  // file name under "Files\"
  std::string Dest;    // relative to an installation folder or to the system folder
  rtl::TStringList Options;

  // The option word is present, compared without regard to case.
  bool HasOption(std::string_view option) const;
  // The text after "NAME=", or Dest when that is empty.
  std::string ShortCutName() const;
};

using TFileItems = std::vector<std::unique_ptr<TFileItem>>;

// Splits a [FILES] value: the destination up to the first ";", then each part between the
// following ";" characters as one option, unchanged (an empty part is an empty option; a
// final ";" adds nothing).
std::unique_ptr<TFileItem> ParseFileItem(std::string_view source, std::string_view value);

TFileItems ReadFileItems(const rtl::TIniFile& ini);

enum class TDataAction { None, Truncate, Sql };

// One line of [DATA] or of a version data section: key "=" [action ";"] table.
struct TDataRow {
  std::string Key;  // file name under "Data\", key of the row's [DATASQL] statement
  TDataAction Action = TDataAction::None;
  std::string Table;
};

TDataRow ParseDataRow(std::string_view key, std::string_view value);

// "DATA" + the version text of a version folder ("DATA1.2.0.3").
std::string VersionDataSection(std::string_view version);

// The rows of [DATA] or of a version data section.
std::vector<TDataRow> ReadDataRows(const rtl::TIniFile& ini, std::string_view section);

// The statement a row runs before its bulk load: "TRUNCATE TABLE " + table, the [DATASQL]
// value of its key, or the empty text when there is nothing to run.
std::string ActionStatement(const TDataRow& row, const rtl::TIniFile& ini);

}  // namespace vorax::setup
