/*
 * Writes entries through WriteErrorLog and checks the files that result, read back as text. A
 * TemporaryErrorLog comes first in most tests, so that the entry lands in its folder and prepared
 * files can be put there beforehand. The cases follow an entry's path: the move of a log over
 * 30000 bytes to a numbered name, the section of the day, then the key and its one-line text.
 * Failures on the way lose the entry and raise nothing. The folder is a shared setting, so a test
 * that changes it puts the previous one back.
 */
#include "uVORAXDatabase/ErrorLog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TemporaryErrorLog.h"
#include "TextPattern.h"
#include "rtl/DateTime.h"

namespace vorax {
namespace {

using testing::TemporaryErrorLog;

std::string Today() { return rtl::FormatDateTime("yyyy.mm.dd", rtl::Now()); }

// Lines of the log: "[section]" and "key=value", CR LF each.
std::vector<std::string> Lines(const std::string& text) {
  // The loop ends once start reaches the size, so a final CR LF adds no empty line: "a\r\nb\r\n"
  // gives "a" and "b".
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    // Without a further CR LF the rest has just been taken as the last line. Going on would wrap
    // npos + 2 round to 1 and scan the text again.
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return lines;
}

// An entry has to stay on one line of the file, so each CR and each LF becomes a space. The pair
// after "first" therefore leaves two spaces, the single ones leave one.
TEST(ErrorLog, FirstEntryCreatesFileWithTodaysSectionAndOneKey) {
  TemporaryErrorLog folder;
  WriteErrorLog("Hiba", "first\r\nsecond\rthird\nend");
  const auto lines = Lines(folder.Read());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "[" + Today() + "]");
  EXPECT_TRUE(testing::MatchesShape(lines[1], "Hiba_9999. 99. 99._99:99:99.999=first  second third end")) << lines[1];
}

TEST(ErrorLog, EntriesOfOneDayShareTheSection) {
  TemporaryErrorLog folder;
  WriteErrorLog("Hiba", "one");
  WriteErrorLog("Primary", "two");
  const auto lines = Lines(folder.Read());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].substr(0, 5), "Hiba_");
  EXPECT_EQ(lines[2].substr(0, 8), "Primary_");
  EXPECT_EQ(lines[2].substr(lines[2].size() - 4), "=two");
}

// The old section must stay untouched and in front; today's goes after it.
TEST(ErrorLog, AnEarlierDayKeepsItsOwnSection) {
  TemporaryErrorLog folder;
  folder.Write("vorax_hiba.ini", "[2000.01.01]\r\nHiba_old=old entry\r\n");
  WriteErrorLog("Hiba", "today");
  const auto lines = Lines(folder.Read());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "[2000.01.01]");
  EXPECT_EQ(lines[1], "Hiba_old=old entry");
  EXPECT_EQ(lines[2], "[" + Today() + "]");
  EXPECT_EQ(lines[3].substr(lines[3].size() - 6), "=today");
}

// The size is compared before the entry is added and must exceed 30000. At exactly 30000 the entry
// is appended, and the file may then be larger than the limit.
TEST(ErrorLog, LogOfExactlyThirtyThousandBytesIsNotRotated) {
  TemporaryErrorLog folder;
  folder.Write("vorax_hiba.ini", std::string(30000, 'x'));
  WriteErrorLog("Hiba", "next");
  EXPECT_FALSE(std::filesystem::exists(folder.Host("vorax_hiba1.ini")));
  EXPECT_GT(std::filesystem::file_size(folder.Host()), 30000u);
}

// One byte over the limit moves the whole file, and the entry starts a new log with a section and
// one key. With 1 and 3 taken the number is 2, and the files already there keep their content.
TEST(ErrorLog, LargerLogMovesToFirstFreeNumberBeforeTheEntry) {
  const struct {
    std::vector<std::string> taken;
    std::string expected;
  } cases[] = {
      {{}, "vorax_hiba1.ini"}, {{"vorax_hiba1.ini", "vorax_hiba3.ini"}, "vorax_hiba2.ini"},  // a gap is filled first
  };
  for (const auto& c : cases) {
    TemporaryErrorLog folder;
    for (const auto& name : c.taken) folder.Write(name, "old");
    const std::string large(30001, 'x');
    folder.Write("vorax_hiba.ini", large);
    WriteErrorLog("Hiba", "after rotation");
    EXPECT_EQ(folder.Read(c.expected), large) << c.expected;
    const auto lines = Lines(folder.Read());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("=after rotation"), std::string::npos);
    for (const auto& name : c.taken) EXPECT_EQ(folder.Read(name), "old");
  }
}

// A folder blocks the name just as a file does, so the search goes on to 2 instead of failing on
// the move.
TEST(ErrorLog, FolderOfTheNumberedNameCountsAsTaken) {
  TemporaryErrorLog folder;
  std::filesystem::create_directory(folder.Host("vorax_hiba1.ini"));
  folder.Write("vorax_hiba.ini", std::string(30001, 'x'));
  WriteErrorLog("Hiba", "entry");
  EXPECT_EQ(std::filesystem::file_size(folder.Host("vorax_hiba2.ini")), 30001u);
}

// The folder standing in the log's place must neither be moved to a numbered name nor cause an
// exception.
TEST(ErrorLog, UnwritableLogLosesTheEntryWithoutRaising) {
  TemporaryErrorLog folder;
  std::filesystem::create_directory(folder.Host());  // a folder where the file should be
  EXPECT_NO_THROW(WriteErrorLog("Hiba", "lost"));
  EXPECT_TRUE(std::filesystem::is_directory(folder.Host()));
  EXPECT_FALSE(std::filesystem::exists(folder.Host("vorax_hiba1.ini")));
}

// The missing folder is not created for the entry either.
TEST(ErrorLog, MissingFolderLosesTheEntryWithoutRaising) {
  TemporaryErrorLog folder;
  const std::string previous = SetErrorLogFolder(folder.Host("").string() + "/missing\\");
  EXPECT_NO_THROW(WriteErrorLog("Hiba", "lost"));
  SetErrorLogFolder(previous);
  EXPECT_FALSE(std::filesystem::exists(folder.Host("missing")));
}

TEST(ErrorLog, DefaultFolderIsTheProgramsFolder) {
  // The setting is put back before the first assertion, as a failed ASSERT leaves the test at once
  // and would otherwise keep the changed folder for later tests.
  const std::string previous = SetErrorLogFolder("");
  const std::string folder = ErrorLogFolder();
  SetErrorLogFolder(previous);
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '\\');
  // The link gives the path in the host's form, while the log folder ends in a backslash, so just
  // the name of the program's own folder is looked for.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_NE(folder.find(exe.parent_path().filename().string()), std::string::npos) << folder;
}

}  // namespace
}  // namespace vorax
