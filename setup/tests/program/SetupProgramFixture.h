// A test of the program in-process: an application object, the modules started, a package
// folder at C:\Csomag\ on drives mapped into a temporary tree, the error log in C:\Naplo\, the
// configured password set, and the message boxes answered and recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "PackageFolder.h"
#include "vcl/testing/ApplicationTest.h"
#include "StandInServer.h"
#include "StartUp.h"
#include "rtl/Cp1250.h"
#include "uVORAXDatabase/ErrorLog.h"
#include "udmMain.h"
#include "ufmMain.h"

namespace vorax::setup::testing {

// Sets an environment variable, or removes it for a null value, until the end of the scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    Set(value);
  }
  ~ScopedEnvironment() { Set(previous_ ? previous_->c_str() : nullptr); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  void Set(const char* value) {
    if (value == nullptr) {
      unsetenv(name_.c_str());
    } else {
      setenv(name_.c_str(), value, 1);
    }
  }

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

inline constexpr const char* kLogFolder = "C:\\Naplo\\";

class SetupProgramTest : public vcl::testing::ApplicationTest {
 protected:
  SetupProgramTest() {
    InitializeModules();
    ExeDir = PackageFolder::kExeDir;
    std::filesystem::create_directories(package_.HostPath(kLogFolder));
    previousLogFolder_ = SetErrorLogFolder(kLogFolder);
  }
  ~SetupProgramTest() override {
    SetErrorLogFolder(previousLogFolder_);
    dmMain = nullptr;
    fmMain = nullptr;
  }

  // Writes the package's "setup.ini" from UTF-8 text.
  void WriteSetupIni(const std::string& utf8Text) { package_.WritePackageFile("setup.ini", rtl::W(utf8Text)); }

  // The program's start: the data module, then the main window, whose creation handler runs.
  void CreateProgram() {
    application_.CreateForm(dmMain);
    application_.CreateForm(fmMain);
  }

  // The texts of the message boxes shown so far.
  std::vector<std::string> DialogTexts() const {
    std::vector<std::string> texts;
    for (const auto& dialog : dialogs_.Dialogs()) texts.push_back(dialog.text.toStdString());
    return texts;
  }

  std::string ErrorLog() const { return ReadFileBytes(std::string(kLogFolder) + "vorax_hiba.ini"); }

  PackageFolder package_;
  vcl::testing::DialogWatcher dialogs_;
  ScopedEnvironment password_{"VORAX_SETUP_SA_PASSWORD", kSaPassword};
  // Never the settings file of the machine's user.
  ScopedEnvironment settings_{"VORAX_SETUP_SETTINGS", package_.HostPath("C:\\nincs\\setup.conf").c_str()};

 private:
  std::string previousLogFolder_;
};

}  // namespace vorax::setup::testing
