/*
 * Checks that TIniFile reads and writes settings files by the Windows profile rules, down to the
 * exact bytes. The reading tests share one fixture text whose odd lines serve the rows of their
 * tables. The limit tests build a file whose lengths land right on the boundaries. The writing
 * tests compare the whole file after a WriteString, so bytes that should stay are checked as well.
 * Accented texts pass through W, since the files hold Windows-1250.
 */
#include "rtl/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "rtl/Cp1250.h"
#include "rtl/Exceptions.h"
#include "rtl/Strings.h"

namespace rtl {
namespace {

// Reads by index, so that order, repeats and empty lines take part in the comparison.
std::vector<std::string> Lines(const TStrings& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Strings(i));
  return lines;
}

// The test framework builds a new fixture object for each test, so one test cannot disturb the
// file of another.
class IniFileReading : public ::testing::Test {
 protected:
  // The text mixes CRLF and LF and repeats both a key (Dup, dup) and a section (MAIN, main) in
  // another case; the tests rely on the first of each being the one that is read.
  void SetUp() override {
    folder_.Write("setup.ini", W("top=before any section\r\n"
                                 "[MAIN]\r\n"
                                 "AppTitle = Tarvik Bér \r\n"
                                 "  MainApp=main.exe\r\n"
                                 "Quoted=\"  with blanks  \"\r\n"
                                 "Single='x'\r\n"
                                 "Mixed=\"x'\r\n"
                                 "Lonely=\"\r\n"
                                 "EmptyQuotes=\"\"\r\n"
                                 "Inner=a \"b\" c\r\n"
                                 "Empty=\r\n"
                                 "NoEquals\r\n"
                                 ";Comment=1\r\n"
                                 "Dup=first\r\n"
                                 "dup=second\r\n"
                                 "Number=42\r\n"
                                 "Hex=0x1F\r\n"
                                 "Dollar=$10\r\n"
                                 "Bad=12a\r\n"
                                 "\r\n"
                                 "[ főrész ]\r\n"
                                 "Árvíz=tűrő\n"
                                 "[main]\r\n"
                                 "Later=hidden by the first MAIN\r\n"
                                 "[FILES]\n"
                                 "prog.exe=bin\\prog.exe;SC_DESKTOP;name=Program\n"
                                 "empty.dll=\n"
                                 "x.dll=x.dll; SYSTEM\n"
                                 "PROG.EXE=again\n"
                                 "[Void]\r\n"
                                 "\r\n"));
  }
  std::string Path() const { return folder_.Win("setup.ini"); }

  rtl::testing::TestFolder folder_;
};

// Blanks around names and values are dropped, then one pair of equal quotes is taken off, which is
// how "  with blanks  " keeps its blanks. The value "x' stays whole because its ends differ, and a
// lone quote stays because it cannot be both ends.
TEST_F(IniFileReading, ReadStringFollowsTheProfileRules) {
  const TIniFile ini(Path());
  struct Case {
    std::string section;
    std::string key;
    const char* defaultValue;
    std::string value;
  };
  // A key with an empty value beats the default, but a line without "=" does not count as a value
  // and gives the default. The default itself loses its trailing blanks and keeps its quotes.
  const Case cases[] = {
      {"MAIN", "AppTitle", "", W("Tarvik Bér")},
      {"main", "APPTITLE", "", W("Tarvik Bér")},
      {" MAIN ", " MainApp ", "", "main.exe"},
      {"MAIN", "Quoted", "", "  with blanks  "},
      {"MAIN", "Single", "", "x"},
      {"MAIN", "Mixed", "", "\"x'"},
      {"MAIN", "Lonely", "", "\""},
      {"MAIN", "EmptyQuotes", "d", ""},
      {"MAIN", "Inner", "", "a \"b\" c"},
      {"MAIN", "Empty", "default", ""},
      {"MAIN", "NoEquals", "default", "default"},
      {"MAIN", ";Comment", "default", "default"},
      {"MAIN", "DUP", "", "first"},
      {"MAIN", "Later", "default", "default"},  // only the first section of a name counts
      {"MAIN", "top", "default", "default"},
      {"MAIN", "Missing", "fallback  ", "fallback"},
      {"Missing", "AppTitle", "\"q\"", "\"q\""},
      {W("FŐRÉSZ"), W("árvíz"), "", W("tűrő")},  // blanks inside the brackets do not count
  };
  for (const auto& c : cases) EXPECT_EQ(ini.ReadString(c.section, c.key, c.defaultValue), c.value) << c.key;
}

TEST_F(IniFileReading, ReadIntegerTakesDollarAndZeroXHex) {
  const TIniFile ini(Path());
  EXPECT_EQ(ini.ReadInteger("MAIN", "Number", -1), 42);
  EXPECT_EQ(ini.ReadInteger("MAIN", "Hex", -1), 31);
  EXPECT_EQ(ini.ReadInteger("MAIN", "Dollar", -1), 16);
  // "12a" is not read as 12: a value that is not a number as a whole gives the default, and so
  // does an empty one.
  EXPECT_EQ(ini.ReadInteger("MAIN", "Bad", -1), -1);
  EXPECT_EQ(ini.ReadInteger("MAIN", "Empty", -1), -1);
  EXPECT_EQ(ini.ReadInteger("MAIN", "Missing", 7), 7);
}

TEST_F(IniFileReading, SectionsListTheirKeysInFileOrder) {
  const TIniFile ini(Path());
  TStringList keys;
  // The leftover line shows that ReadSection empties the list before filling it.
  keys.Add("stale");
  ini.ReadSection("files", keys);
  EXPECT_EQ(Lines(keys), (std::vector<std::string>{"prog.exe", "empty.dll", "x.dll", "PROG.EXE"}));

  // Values skip empty values and keep the first value of a repeated key (under its later spelling,
  // since the list's Values setter writes the name it is given).
  TStringList values;
  values.Add("stale=1");
  ini.ReadSectionValues("FILES", values);
  EXPECT_EQ(Lines(values),
            (std::vector<std::string>{"PROG.EXE=bin\\prog.exe;SC_DESKTOP;name=Program", "x.dll=x.dll; SYSTEM"}));

  EXPECT_TRUE(ini.SectionExists("Files"));
  EXPECT_FALSE(ini.SectionExists("Void"));  // a section without keys
  EXPECT_FALSE(ini.SectionExists("Missing"));
}

TEST(IniFileLimits, ValuesStopAt2047AndKeyListsAt16384Bytes) {
  rtl::testing::TestFolder folder;
  std::string text =
      "[S]\r\nLong=" + std::string(3000, 'v') + "\r\nQuotedLong=\"" + std::string(2100, 'q') + "\"\r\n[K]\r\n";
  std::vector<std::string> expected;
  for (int i = 0; i < 163; ++i) {  // 163 names of 99 characters: 16300 bytes with their zero bytes
    // The numbers run from 1000 to 1162, so four digits and 95 letters give each name the same 99
    // characters.
    std::string name = std::to_string(1000 + i) + std::string(95, 'k');
    text += name + "=1\r\n";
    expected.push_back(name);
  }
  const std::string last(82, 'L');  // 83 more bytes and the final zero byte: exactly 16384
  // The sum is 163 * 100 + 83 + 1 = 16384. Even the one-letter name "z" would need two bytes more.
  text += last + "=1\r\nz=1\r\n";
  expected.push_back(last);
  folder.Write("big.ini", text);

  const TIniFile ini(folder.Win("big.ini"));
  EXPECT_EQ(ini.ReadString("S", "Long", ""), std::string(2047, 'v'));
  // All 2047 characters are q, so the quotes come off before the value is cut. The next check
  // shows the same limit on a default.
  EXPECT_EQ(ini.ReadString("S", "QuotedLong", ""), std::string(2047, 'q'));
  EXPECT_EQ(ini.ReadString("S", "Missing", std::string(3000, 'd')), std::string(2047, 'd'));
  TStringList keys;
  ini.ReadSection("K", keys);
  EXPECT_EQ(Lines(keys), expected);  // "z" does not fit
  // The limit belongs to the key list alone; the key can still be read by its name.
  EXPECT_EQ(ini.ReadString("K", "z", ""), "1");
}

TEST(IniFileLimits, MissingOrUnreadableFilesReadAsEmpty) {
  rtl::testing::TestFolder folder;
  // A folder under the file's name exists but cannot be read as a file, and must act just like a
  // missing one.
  std::filesystem::create_directories(folder.Host("folder.ini"));
  for (const std::string& name : {folder.Win("none.ini"), folder.Win("folder.ini")}) {
    const TIniFile ini(name);
    EXPECT_EQ(ini.ReadString("MAIN", "ODBCAlias", "LocalServer"), "LocalServer");
    TStringList keys;
    ini.ReadSection("MAIN", keys);
    EXPECT_EQ(keys.Count(), 0);
    EXPECT_FALSE(ini.SectionExists("MAIN"));
  }
}

TEST(IniFileWriting, CreatesReplacesInPlaceAndAppends) {
  rtl::testing::TestFolder folder;
  const std::string path = folder.Win("log.ini");
  TIniFile ini(path);
  // The first write has to create the file as well as the section.
  ini.WriteString("2004.03.15", "Hiba_1", W("első"));
  EXPECT_EQ(folder.Read("log.ini"), W("[2004.03.15]\r\nHiba_1=első\r\n"));

  struct Case {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
  };
  // In the first row "k = old" becomes "k=new": the line keeps the file's spelling of the key and
  // its LF end, but loses the blanks around "=". In the second row the new key goes in front of
  // the blank line, so the gap between the sections remains.
  const Case cases[] = {
      {"replace in place, other bytes kept", "; c\n[A]\nk = old\nx=1\n", "a", "K", "new", "; c\n[A]\nk=new\nx=1\n"},
      {"add at the end of the section, before its blank lines", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "A", "k", "v",
       "[A]\r\nx=1\r\nk=v\r\n\r\n[B]\r\ny=2\r\n"},
      {"add to an empty section", "[A]\r\n[B]\r\n", "A", "k", "v", "[A]\r\nk=v\r\n[B]\r\n"},
      {"add a section to a file without a final line break", "[A]\r\nx=1", "B", "k", "v",
       "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
      // Only LF ends a line when the file is read: a CR alone is completed before anything follows.
      {"add a section after a last line ended by CR alone", "[A]\r\nx=1\r", "B", "k", "v",
       "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
      {"add a key after a last line ended by CR alone", "[A]\r\nx=1\r", "A", "k", "v", "[A]\r\nx=1\r\nk=v\r\n"},
      {"only the first section of a name", "[A]\r\nk=1\r\n[a]\r\nk=2\r\n", "A", "k", "3",
       "[A]\r\nk=3\r\n[a]\r\nk=2\r\n"},
      {"names trimmed, value as given", "", " S ", " k ", " v ", "[S]\r\nk= v \r\n"},
  };
  for (const auto& c : cases) {
    // Each row starts from its own text, so no row depends on the one before.
    folder.Write("case.ini", c.before);
    TIniFile(folder.Win("case.ini")).WriteString(c.section, c.key, c.value);
    EXPECT_EQ(folder.Read("case.ini"), c.after) << c.name;
  }

  // The table worked on case.ini, so log.ini still holds the entry written at the start.
  ini.WriteString("2004.03.15", "hiba_1", "replaced");
  ini.WriteString("2004.03.16", "Hiba_2", "x");
  EXPECT_EQ(ini.ReadString("2004.03.15", "HIBA_1", ""), "replaced");
  EXPECT_EQ(ini.ReadString("2004.03.16", "Hiba_2", ""), "x");
}

TEST(IniFileWriting, AFileThatCannotBeWrittenRaises) {
  rtl::testing::TestFolder folder;
  // The constructor stands outside the try block: a missing folder must go unnoticed until
  // something is written.
  TIniFile ini(folder.Win("missing\\log.ini"));
  try {
    ini.WriteString("S", "k", "v");
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Unable to write to " + folder.Win("missing\\log.ini"));
  }
}

}  // namespace
}  // namespace rtl
