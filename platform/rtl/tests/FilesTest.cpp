/*
 * Pins down the Windows-style file routines on a host with POSIX permissions: splitting names,
 * testing, deleting, renaming, copying, attributes and wildcard search. The tests prepare entries
 * under host names and then call the routines with the Windows form of the same names, so both
 * views must agree. Many steps depend on the state an earlier step left, so their order matters.
 * Search turns a whole FindFirst, FindNext and FindClose round into a list, which lets a table
 * compare the names together with their order.
 */
#include "rtl/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "rtl/Cp1250.h"
#include "rtl/Exceptions.h"
#include "rtl/FileNames.h"
#include "rtl/FileSearch.h"

namespace rtl {
namespace {

namespace fs = std::filesystem;

// The folder part keeps its separator, so folder and file joined give the name back. An extension
// is looked for in the file part only: in "C:\a.b\Main" the dot belongs to the folder and the
// extension is empty.
TEST(FileNames, FolderPartEndsAtTheLastBackslashOrColon) {
  struct Case {
    const char* name;
    const char* path;
    const char* file;
    const char* ext;
  };
  const Case cases[] = {
      {"C:\\Prog\\Main.exe", "C:\\Prog\\", "Main.exe", ".exe"},
      {"C:Main.exe", "C:", "Main.exe", ".exe"},
      {"Main", "", "Main", ""},
      {"C:\\a.b\\Main", "C:\\a.b\\", "Main", ""},
      {"C:\\dir\\", "C:\\dir\\", "", ""},
      {"x.tar.gz", "", "x.tar.gz", ".gz"},
      {"\\\\server\\share\\f.lnk", "\\\\server\\share\\", "f.lnk", ".lnk"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractFilePath(c.name), c.path) << c.name;
    EXPECT_EQ(ExtractFileName(c.name), c.file) << c.name;
    EXPECT_EQ(ExtractFileExt(c.name), c.ext) << c.name;
  }
  EXPECT_EQ(IncludeTrailingBackslash("C:\\a"), "C:\\a\\");
  EXPECT_EQ(IncludeTrailingBackslash("C:\\a\\"), "C:\\a\\");
  // Even the empty text gains a backslash, so a caller for whom empty has a meaning must test for
  // it first.
  EXPECT_EQ(IncludeTrailingBackslash(""), "\\");
}

TEST(Files, ExistenceDeletionAndRenaming) {
  rtl::testing::TestFolder folder;
  folder.Write("f.txt", "x");
  fs::create_directories(folder.Host("d"));

  EXPECT_TRUE(FileExists(folder.Win("f.txt")));
  EXPECT_FALSE(FileExists(folder.Win("d")));
  EXPECT_FALSE(FileExists(folder.Win("none")));
  EXPECT_TRUE(DirectoryExists(folder.Win("d")));
  EXPECT_TRUE(DirectoryExists(folder.Win("d\\")));
  EXPECT_FALSE(DirectoryExists(folder.Win("f.txt")));

  // Renaming never replaces.
  folder.Write("g.txt", "g");
  EXPECT_FALSE(RenameFile(folder.Win("f.txt"), folder.Win("g.txt")));
  EXPECT_EQ(folder.Read("g.txt"), "g");
  EXPECT_TRUE(RenameFile(folder.Win("f.txt"), folder.Win("d\\moved.txt")));
  EXPECT_EQ(folder.Read("d/moved.txt"), "x");
  // The source moved to d\moved.txt two lines above, so there is nothing left to rename.
  EXPECT_FALSE(RenameFile(folder.Win("f.txt"), folder.Win("h.txt")));
  EXPECT_TRUE(RenameFile(folder.Win("d"), folder.Win("e")));

  EXPECT_TRUE(DeleteFile(folder.Win("g.txt")));
  EXPECT_FALSE(DeleteFile(folder.Win("g.txt")));
  // After the renaming "e" is a folder, and DeleteFile takes files only.
  EXPECT_FALSE(DeleteFile(folder.Win("e")));
  folder.Write("ro.txt", "r");
  // POSIX lets a file be removed whenever its folder is writable, so the refusal below has to come
  // from a look at the file's own write bits.
  fs::permissions(folder.Host("ro.txt"), fs::perms::owner_read | fs::perms::group_read);
  EXPECT_FALSE(DeleteFile(folder.Win("ro.txt")));  // refused like on Windows, also for root
  EXPECT_TRUE(FileExists(folder.Win("ro.txt")));
}

TEST(Files, ForceDirectoriesCreatesMissingParents) {
  rtl::testing::TestFolder folder;
  EXPECT_TRUE(ForceDirectories(folder.Win("a\\b\\c\\")));
  EXPECT_TRUE(fs::is_directory(folder.Host("a/b/c")));
  // A folder that is already there counts as success.
  EXPECT_TRUE(ForceDirectories(folder.Win("a\\b")));
  EXPECT_TRUE(ForceDirectories(W(folder.Win("árvíz"))));
  EXPECT_TRUE(fs::is_directory(folder.Host("árvíz")));  // the name reaches the host in UTF-8
  folder.Write("file", "");
  // A plain file in the place of a parent cannot be passed through and gives false, while the
  // empty path below raises.
  EXPECT_FALSE(ForceDirectories(folder.Win("file\\sub")));
  EXPECT_THROW(ForceDirectories(""), EInOutError);
}

TEST(Files, AttributesMapReadOnlyToTheWriteBits) {
  rtl::testing::TestFolder folder;
  folder.Write("plain", "");
  folder.Write(".hidden", "");
  fs::create_directories(folder.Host("dir"));
  // A pipe is neither a regular file nor a folder, which makes it the sample for faSysFile.
  ASSERT_EQ(::mkfifo(folder.Host("pipe").c_str(), 0644), 0);
  folder.Write("ro", "");
  fs::permissions(folder.Host("ro"), fs::perms::owner_read);

  struct Case {
    const char* name;
    int attributes;
  };
  // The result -1 for a missing file has all bits set, so a caller must compare with -1 before
  // testing single attributes.
  const Case cases[] = {{"plain", 0},        {".hidden", faHidden}, {"dir", faDirectory},
                        {"pipe", faSysFile}, {"ro", faReadOnly},    {"missing", -1}};
  for (const auto& c : cases) EXPECT_EQ(FileGetAttr(folder.Win(c.name)), c.attributes) << c.name;

  // faArchive is accepted but does not come back when the attributes are read.
  EXPECT_EQ(FileSetAttr(folder.Win("plain"), faReadOnly | faArchive), 0);
  EXPECT_EQ(FileGetAttr(folder.Win("plain")), faReadOnly);
  // Setting read-only takes the write bit from owner, group and others alike and leaves the read
  // bits.
  EXPECT_EQ(fs::status(folder.Host("plain")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Clearing one bit of the attributes just read is enough to make the file writable again.
  EXPECT_EQ(FileSetAttr(folder.Win("ro"), FileGetAttr(folder.Win("ro")) & ~faReadOnly), 0);
  EXPECT_EQ(FileGetAttr(folder.Win("ro")), 0);
  EXPECT_NE(FileSetAttr(folder.Win("missing"), 0), 0);
}

TEST(Files, CopyFileReplacesUnlessToldOrReadOnly) {
  rtl::testing::TestFolder folder;
  // The zero byte and 0xFF show that the copy is binary. The length 5 is given because a plain C
  // string would end at the leading zero.
  folder.Write("src.bin", std::string("\x00\xFFnew", 5));
  // An unusual mode, so that the check on new.bin can tell a copied mode from a default one.
  fs::permissions(folder.Host("src.bin"), fs::perms::owner_all);
  folder.Write("old.bin", "old");

  EXPECT_TRUE(CopyFile(folder.Win("src.bin"), folder.Win("new.bin"), true));
  EXPECT_EQ(folder.Read("new.bin"), std::string("\x00\xFFnew", 5));
  EXPECT_EQ(fs::status(folder.Host("new.bin")).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::last_write_time(folder.Host("new.bin")), fs::last_write_time(folder.Host("src.bin")));

  // With true as the last argument an existing target makes the copy fail and stay untouched; with
  // false it is replaced.
  EXPECT_FALSE(CopyFile(folder.Win("src.bin"), folder.Win("old.bin"), true));
  EXPECT_EQ(folder.Read("old.bin"), "old");
  EXPECT_TRUE(CopyFile(folder.Win("src.bin"), folder.Win("old.bin"), false));
  EXPECT_EQ(folder.Read("old.bin"), std::string("\x00\xFFnew", 5));

  folder.Write("ro.bin", "ro");
  FileSetAttr(folder.Win("ro.bin"), faReadOnly);
  // Permission to replace does not overrule a read-only target; the same call succeeds once the
  // attribute is cleared.
  EXPECT_FALSE(CopyFile(folder.Win("src.bin"), folder.Win("ro.bin"), false));
  EXPECT_EQ(folder.Read("ro.bin"), "ro");
  FileSetAttr(folder.Win("ro.bin"), 0);
  EXPECT_TRUE(CopyFile(folder.Win("src.bin"), folder.Win("ro.bin"), false));

  EXPECT_FALSE(CopyFile(folder.Win("missing"), folder.Win("x"), false));
  EXPECT_FALSE(CopyFile(folder.Win("src.bin"), folder.Win("no\\dir\\x"), false));
  // Copying a file onto itself has to be refused before the target is emptied, or the only copy of
  // the data would be lost.
  EXPECT_FALSE(CopyFile(folder.Win("src.bin"), folder.Win("src.bin"), false));
  EXPECT_EQ(folder.Read("src.bin"), std::string("\x00\xFFnew", 5));
}

// When FindFirst finds nothing the loop body does not run and the list stays empty; FindClose is
// called in that case too.
std::vector<std::string> Search(const std::string& path, int attributes) {
  std::vector<std::string> names;
  TSearchRec sr;
  for (int rc = FindFirst(path, attributes, sr); rc == 0; rc = FindNext(sr)) names.push_back(sr.Name);
  FindClose(sr);
  return names;
}

// The attributes add kinds of entries and do not filter: plain and read-only files come back even
// with 0, while folders, hidden names and the pipe need their own bit. So "*" with faDirectory
// leaves out .git, which is hidden as well, until faHidden joins in.
TEST(FileSearch, MasksAndAttributesChooseTheEntries) {
  rtl::testing::TestFolder folder;
  for (const char* name : {"b.sql", "A.SQL", "c.txt", ".hidden.sql", "noext", "2a10.sql"}) folder.Write(name, "1234");
  fs::create_directories(folder.Host("ver1.0.0.1"));
  fs::create_directories(folder.Host(".git"));
  ASSERT_EQ(::mkfifo(folder.Host("pipe.sql").c_str(), 0644), 0);
  folder.Write("ro.sql", "");
  FileSetAttr(folder.Win("ro.sql"), faReadOnly);

  using Names = std::vector<std::string>;
  struct Case {
    const char* mask;
    int attributes;
    Names names;
  };
  // "*.*" also takes names without a dot, such as noext. "?" stands for exactly one character, so
  // "?.sql" passes over 2a10.sql, and letter case does not count.
  const Case cases[] = {
      {"*.sql", 0, {"2a10.sql", "A.SQL", "b.sql", "ro.sql"}},
      {"*.SQL", faAnyFile, {".hidden.sql", "2a10.sql", "A.SQL", "b.sql", "pipe.sql", "ro.sql"}},
      {"*", faDirectory, {".", "..", "2a10.sql", "A.SQL", "b.sql", "c.txt", "noext", "ro.sql", "ver1.0.0.1"}},
      {"*.*",
       faDirectory | faHidden,
       {".", "..", ".git", ".hidden.sql", "2a10.sql", "A.SQL", "b.sql", "c.txt", "noext", "ro.sql", "ver1.0.0.1"}},
      {"?.sql", 0, {"A.SQL", "b.sql"}},
      {"a.sql", 0, {"A.SQL"}},
      {"*ext", 0, {"noext"}},
      {"*.none", faAnyFile, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Search(folder.Win(c.mask), c.attributes), c.names) << c.mask;

  TSearchRec sr;
  ASSERT_EQ(FindFirst(folder.Win("*.txt"), 0, sr), 0);
  EXPECT_EQ(sr.Size, 4);
  EXPECT_EQ(sr.Attr, 0);
  EXPECT_EQ(FindNext(sr), ERROR_NO_MORE_FILES);
  ASSERT_EQ(FindFirst(folder.Win("ro.sql"), 0, sr), 0);
  EXPECT_EQ(sr.Attr, faReadOnly);
  ASSERT_EQ(FindFirst(folder.Win("ver*"), faDirectory, sr), 0);
  EXPECT_EQ(sr.Attr, faDirectory);
  FindClose(sr);
  // The two codes tell an existing folder without a match from a folder that is missing.
  EXPECT_EQ(FindFirst(folder.Win("*.none"), faAnyFile, sr), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(FindFirst(folder.Win("missing\\*"), faAnyFile, sr), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(FindNext(sr), ERROR_NO_MORE_FILES);
}

TEST(FileSearch, NamesComeBackInWindows1250) {
  rtl::testing::TestFolder folder;
  folder.Write("tűrő.sql", "");
  EXPECT_EQ(Search(folder.Win("*.sql"), 0), std::vector<std::string>{W("tűrő.sql")});
  // The mask in capitals finds the small letters, so case folding has to cover the accented
  // letters too.
  EXPECT_EQ(Search(folder.Win(W("TŰRŐ.SQL")), 0), std::vector<std::string>{W("tűrő.sql")});
}

}  // namespace
}  // namespace rtl
