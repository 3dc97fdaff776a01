/*
 * Turns the sections of setup.ini into the records the update run works from: main settings,
 * program files and data rows. ForEachValue feeds a section's lines to ParseFileItem or
 * ParseDataRow, which split the value at semicolons. ActionStatement goes back to the ini for a
 * row's SQL text, so the ini must still be at hand after the rows are read.
 */
#include "SetupIni.h"

#include "rtl/Cp1250.h"
#include "rtl/IniFile.h"

namespace vorax::setup {

namespace {

// The section's name=value lines, split; empty values and repeated keys already left out.
template <typename MakeEntry>
void ForEachValue(const rtl::TIniFile& ini, std::string_view section, MakeEntry makeEntry) {
  rtl::TStringList lines;
  ini.ReadSectionValues(section, lines);
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string line = lines.Strings(i);
    // Only the first "=" splits, so "a=b=c" gives the key "a" and the value "b=c". Both views
    // point into line, which ends with each pass, so makeEntry must copy what it keeps.
    const std::size_t equals = line.find('=');
    makeEntry(std::string_view(line).substr(0, equals), std::string_view(line).substr(equals + 1));
  }
}

}  // namespace

TMainSection ReadMainSection(const rtl::TIniFile& ini) {
  TMainSection main;
  main.AppTitle = ini.ReadString("MAIN", "AppTitle", "");
  main.MainApp = ini.ReadString("MAIN", "MainApp", "");
  main.MainDB = ini.ReadString("MAIN", "MainDB", "");
  main.RootDir = ini.ReadString("MAIN", "RootDir", "");
  main.ODBCAlias = ini.ReadString("MAIN", "ODBCAlias", "LocalServer");
  main.DesktopProgramGroup = ini.ReadString("MAIN", "Desktop_ProgramGroup", "");
  main.ProgramsProgramGroup = ini.ReadString("MAIN", "Programs_ProgramGroup", "");
  return main;
}

bool TFileItem::HasOption(std::string_view option) const { return Options.IndexOf(option) >= 0; }

std::string TFileItem::ShortCutName() const {
  std::string name = Options.Values("NAME");
  // Without a NAME entry the shortcut is called after Dest, including any subfolder in it.
  return name.empty() ? Dest : name;
}

// The value "app.exe;SC_DESKTOP;NAME=Demo" gives the Dest "app.exe" and the options "SC_DESKTOP"
// and "NAME=Demo".
std::unique_ptr<TFileItem> ParseFileItem(std::string_view source, std::string_view value) {
  auto item = std::make_unique<TFileItem>();
  item->Source = source;
  std::size_t separator = value.find(';');
  item->Dest = value.substr(0, separator);
  // The size test keeps a closing semicolon from adding an empty option: for "a;" the separator is
  // 1 and 2 < 2 fails. An empty part in the middle, as in "a;;B", is still added.
  while (separator != std::string_view::npos && separator + 1 < value.size()) {
    const std::size_t start = separator + 1;
    separator = value.find(';', start);
    item->Options.Add(value.substr(start, separator == std::string_view::npos ? separator : separator - start));
  }
  return item;
}

TFileItems ReadFileItems(const rtl::TIniFile& ini) {
  TFileItems items;
  ForEachValue(ini, "FILES",
               [&](std::string_view key, std::string_view value) { items.push_back(ParseFileItem(key, value)); });
  return items;
}

TDataRow ParseDataRow(std::string_view key, std::string_view value) {
  TDataRow row;
  row.Key = key;
  const std::size_t separator = value.find(';');
  // Without a semicolon the whole value is the table name and Action keeps its initial value.
  if (separator == std::string_view::npos) {
    row.Table = value;
    return row;
  }
  const std::string action = rtl::UpperCase(value.substr(0, separator));
  // The action's case does not matter. An unknown word becomes None, so ApplyDataRow runs no
  // statement before the bulk load.
  row.Action = action == "TRUNCATE" ? TDataAction::Truncate : action == "SQL" ? TDataAction::Sql : TDataAction::None;
  row.Table = value.substr(separator + 1);
  return row;
}

// Version "1.20" reads the section "DATA1.20", whereas the rows for every run come from plain
// "DATA".
std::string VersionDataSection(std::string_view version) { return "DATA" + std::string(version); }

std::vector<TDataRow> ReadDataRows(const rtl::TIniFile& ini, std::string_view section) {
  std::vector<TDataRow> rows;
  ForEachValue(ini, section,
               [&](std::string_view key, std::string_view value) { rows.push_back(ParseDataRow(key, value)); });
  return rows;
}

// Empty text means there is nothing to run before the bulk load; an Sql row whose key is absent
// from DATASQL ends the same way.
std::string ActionStatement(const TDataRow& row, const rtl::TIniFile& ini) {
  switch (row.Action) {
    case TDataAction::Truncate: return "TRUNCATE TABLE " + row.Table;
    case TDataAction::Sql: return ini.ReadString("DATASQL", row.Key, "");
    case TDataAction::None: break;
  }
  return {};
}

}  // namespace vorax::setup
