// setup.ini as Setup reads it: [MAIN], [FILES], [DATA] with [DATASQL], a version data section.
// Then what the error log does to an ini file that may hold anything: a new section and a key
// in an existing section, each of which must read back.
#include <cstdint>
#include <cstdlib>

#include "SetupIni.h"
#include "ScratchFile.h"
#include "rtl/IniFile.h"

namespace {

void WriteAndReadBack(rtl::TIniFile& ini, const char* section, const char* key) {
  ini.WriteString(section, key, "written");
  if (ini.ReadString(section, key, "") != "written") std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vorax::setup;
  rtl::TIniFile ini(fuzz::WriteScratchFile(data, size));
  ReadMainSection(ini);
  ReadFileItems(ini);
  for (const TDataRow& row : ReadDataRows(ini, "DATA")) ActionStatement(row, ini);
  ReadDataRows(ini, VersionDataSection("1.2.0.3"));

  WriteAndReadBack(ini, "2026.12.19", "Hiba_19.12.2026_10:00:00.000");
  WriteAndReadBack(ini, "MAIN", "AppTitle");
  return 0;
}
