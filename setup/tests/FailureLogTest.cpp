/*
 * Checks how a failure log is saved: into the folder of the first installation only, over an older
 * file, and with CR LF at every line end. Each test fills a string list, saves it and compares the
 * bytes on a temporary drive C. The cases with nothing to save or no folder to save into are
 * covered as well.
 */
#include "FailureLog.h"

#include <gtest/gtest.h>

#include <string>

#include "PackageFolder.h"
#include "rtl/Cp1250.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"

namespace vorax::setup {
namespace {

constexpr const char* kFirstInstall = "C:\\Tarvik\\Ber\\";

class FailureLogTest : public ::testing::Test {
 protected:
  // Only the first folder is created. "C:\Masik\" is just listed, so a test can see that nothing
  // is written there.
  void SetUp() override {
    rtl::ForceDirectories(kFirstInstall);
    installDirs_.Add(kFirstInstall);
    installDirs_.Add("C:\\Masik\\");
  }
  std::string LogBytes() const { return testing::ReadFileBytes(FailureLogFile(kFirstInstall, title_)); }

  // Its constructor maps drive C into a temporary tree, so it has to exist before SetUp makes
  // folders.
  testing::PackageFolder package_;
  rtl::TStringList installDirs_;
  const std::string title_ = rtl::W("Bérszámfejtő");
};

TEST_F(FailureLogTest, TheLogReplacesTheFileOfTheFirstInstallationLineByLine) {
  EXPECT_EQ(FailureLogFile("D:\\App\\", "Ber"), "D:\\App\\Setup_Ber.log");
  rtl::TStringList log;
  log.Add("first");
  SaveFailureLog(log, installDirs_, title_);
  log.Clear();
  log.Add(rtl::W("Hibaüzenet: hiba"));
  log.Add("");
  SaveFailureLog(log, installDirs_, title_);
  // The text "first" is gone, so the file was replaced, not extended. The empty entry still gives
  // a line of its own.
  EXPECT_EQ(LogBytes(), rtl::W("Hibaüzenet: hiba") + "\r\n\r\n");
  EXPECT_FALSE(rtl::FileExists(FailureLogFile("C:\\Masik\\", title_)));
}

// The data layer's messages carry the diagnostics' lone CRs; in the file every line ends with CR LF.
TEST_F(FailureLogTest, EveryLineBreakOfAMessageIsWrittenAsCrLf) {
  rtl::TStringList sql;
  sql.Add("SELECT 1");
  rtl::TStringList log;
  AppendFailureBlock(log, " x", sql, "db",
                     rtl::W("hiba\r[42000] Incorrect syntax near 'GO'.\r\r\nKomponens: qySQL\nHívó: y\r"));
  SaveFailureLog(log, installDirs_, title_);
  const std::string bytes = LogBytes();
  const std::string tail = rtl::W(
      "Adatbázis: db\r\n"
      "Hibaüzenet: hiba\r\n[42000] Incorrect syntax near 'GO'.\r\n\r\nKomponens: qySQL\r\nHívó: y\r\n\r\n\r\n");
  // Stops the test here when the log is too short, as the subtraction below would wrap around.
  ASSERT_GE(bytes.size(), tail.size());
  EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
}

TEST_F(FailureLogTest, AnEmptyLogLeavesAnOlderFile) {
  rtl::TStringList log;
  log.Add("older run");
  SaveFailureLog(log, installDirs_, title_);
  log.Clear();
  SaveFailureLog(log, installDirs_, title_);
  EXPECT_EQ(LogBytes(), "older run\r\n");
}

TEST_F(FailureLogTest, WithoutAnInstallationNothingIsWritten) {
  rtl::TStringList log;
  log.Add("line");
  rtl::TStringList none;
  EXPECT_NO_THROW(SaveFailureLog(log, none, title_));
}

TEST_F(FailureLogTest, AMissingFolderRaises) {
  rtl::TStringList log;
  log.Add("line");
  // The log must hold a line, because an empty one is not written at all and would not raise.
  rtl::TStringList missing;
  missing.Add("C:\\Nincs\\");
  EXPECT_THROW(SaveFailureLog(log, missing, title_), rtl::EFCreateError);
}

}  // namespace
}  // namespace vorax::setup
