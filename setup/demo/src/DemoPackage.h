// The demo update package: "setup.ini" with every section, three version folders of scripts
// (comments, "GO" lines, Hungarian names, all in Windows-1250), native bulk files and program
// files with version resources. It brings a warehouse application from 1.2.0.8 to 1.3.0.0.
#pragma once

#include <string>
#include <vector>

#include "DemoLayout.h"
#include "win/VersionResource.h"

namespace vorax::setup::demo {

// The version of the installed main program, and of the program files the package brings.
inline constexpr win::VersionNumber kInstalledVersion{1, 2, 0, 8};
inline constexpr win::VersionNumber kPackageVersion{1, 3, 0, 0};

// Folder names of "Scripts\": each with its own prefix, so that only the version orders them.
inline constexpr const char* kFirstVersionFolder = "v1.2.0.9";
inline constexpr const char* kSecondVersionFolder = "1.2.0.10";
inline constexpr const char* kThirdVersionFolder = "Ver 1.3.0.0";

struct DemoScript {
  std::string folder;  // version folder under "Scripts\"
  std::string name;    // Windows-1250
  std::string text;    // Windows-1250, lines ended by "\r\n"
};

// Every script of the package, in the order Setup runs them.
const std::vector<DemoScript>& DemoScripts();

// "setup.ini" in Windows-1250.
std::string DemoSetupIni();

// Writes the package into the layout's package folder (which must not exist yet).
void WritePackage(const DemoLayout& layout);

}  // namespace vorax::setup::demo
