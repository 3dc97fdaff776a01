/*
 * Reads the demo machine back and prints it as UTF-8, from the databases through files and
 * shortcuts to the failure log. The file and log parts find their folders through the layout,
 * while the database and shortcut parts get no layout and rely on the environment applied to the
 * process. Names stay in Windows-1250 for queries and lookups and are converted only when printed.
 * Missing folders, shortcuts or logs are reported as none instead of raising an error.
 */
#include "DemoState.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AdminPassword.h"
#include "DemoSession.h"
#include "rtl/Cp1250.h"
#include "uShortCut.h"
#include "win/VersionResource.h"

namespace vorax::setup::demo {
namespace {

namespace fs = std::filesystem;

// A NULL column prints as the word NULL, so it looks the same as a text column holding that word.
std::string Text(const OdbcValue& value) { return value ? rtl::Cp1250ToUtf8(*value) : "NULL"; }

void PrintDatabase(std::ostream& out, std::string_view database, std::string_view password) {
  // The database is chosen in the connection text, so each one gets a session of its own.
  OdbcSession session(DemoConnectionText(password, database));
  out << "  " << rtl::Cp1250ToUtf8(database) << "\n";
  bool versioned = false;
  // In sysobjects, type U is a user table and V a view; system tables stay out of the listing.
  for (const OdbcRow& object :
       session.Query("SELECT name, xtype FROM sysobjects WHERE xtype IN ('U', 'V') ORDER BY name")) {
    const std::string name = object[0].value_or("");
    const bool view = object[1] == "V";
    // The name goes into the statement unconverted and bracketed, since names such as Készlet must
    // reach the server in its own encoding.
    const auto count = session.Query("SELECT COUNT(*) FROM " + QuotedName(name));
    const std::string rows = Text(count.at(0).at(0));
    out << "    " << (view ? "view  " : "table ") << rtl::Cp1250ToUtf8(name) << ": " << rows
        << (rows == "1" ? " row\n" : " rows\n");
    // The comparison ignores case, so the version table is recognised however its name is
    // capitalised. A view of that name does not count as one.
    if (view || rtl::UpperCase(name) != "DBVERZIO") continue;
    versioned = true;
    for (const OdbcRow& row : session.Query("SELECT dbVer FROM DBVerzio")) {
      out << "      dbVer = " << Text(row.at(0)) << "\n";
    }
  }
  if (!versioned) out << "    (no DBVerzio table)\n";
}

void PrintDatabases(std::ostream& out) {
  const std::string password = ConfiguredAdminPassword();
  out << "Databases of the data source " << kDataSource << " (MainDB " << kMainDB << "):\n";
  // The names are collected first, so the session on master is closed before the databases are
  // opened one by one.
  std::vector<std::string> names;
  {
    OdbcSession master(DemoConnectionText(password, "master"));
    for (const OdbcRow& row : master.Query("SELECT name FROM sysdatabases ORDER BY name")) {
      names.push_back(row.at(0).value_or(""));
    }
  }
  for (const std::string& name : names) {
    if (name != "master") PrintDatabase(out, name, password);
  }
}

std::string VersionText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const auto info = win::ParseFixedVersionInfo(bytes);
  if (!info) return {};
  const auto& v = info->product;
  return ", version " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.release) +
         "." + std::to_string(v.build);
}

void PrintFiles(std::ostream& out, const DemoLayout& layout, const std::string& windowsFolder) {
  out << "Files in " << rtl::Cp1250ToUtf8(windowsFolder) << ":\n";
  const fs::path folder = layout.Host(windowsFolder);
  std::vector<fs::path> files;
  if (fs::is_directory(folder)) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
  }
  // Directory iteration has no defined order; sorting keeps listings from before and after a run
  // comparable.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    out << "  " << fs::relative(file, folder).string() << " (" << fs::file_size(file) << " bytes" << VersionText(file)
        << ")\n";
  }
  if (files.empty()) out << "  (none)\n";
}

void PrintShortCuts(std::ostream& out, std::uint8_t folderType, std::string_view title) {
  out << "Shortcuts in " << title << " " << rtl::Cp1250ToUtf8(GetShellFolder(folderType)) << ":\n";
  TTarvikShortCutList list;
  list.LoadFolder(folderType, "");
  for (int i = 0; i < list.Count(); ++i) {
    const TTarvikShortCutItem& item = *list.Items(i);
    out << "  " << rtl::Cp1250ToUtf8(item.GetSubFolder() + item.LinkName) << ".lnk -> " << rtl::Cp1250ToUtf8(item.Path)
        << "\n";
  }
  if (list.Count() == 0) out << "  (none)\n";
}

void PrintFailureLog(std::ostream& out, const DemoLayout& layout) {
  const std::string log = DemoLayout::FailureLogFile();
  std::ifstream in(layout.Host(log), std::ios::binary);
  // A log that cannot be opened counts as absent.
  if (!in) {
    out << "Failure log " << rtl::Cp1250ToUtf8(log) << ": none\n";
    return;
  }
  out << "Failure log " << rtl::Cp1250ToUtf8(log) << ":\n";
  std::string line;
  while (std::getline(in, line)) {
    // The file is read in binary mode, so the "\r" of a Windows line end is still there and would
    // upset the terminal output.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out << "  | " << rtl::Cp1250ToUtf8(line) << "\n";
  }
}

}  // namespace

void PrintState(const DemoLayout& layout, std::ostream& out) {
  PrintDatabases(out);
  PrintFiles(out, layout, DemoLayout::InstallDir());
  PrintFiles(out, layout, DemoLayout::SystemDir());
  PrintShortCuts(out, sfDesktop, "the desktop");
  PrintShortCuts(out, sfPrograms, "the Programs menu");
  PrintFailureLog(out, layout);
}

}  // namespace vorax::setup::demo
