/*
 * Checks the string list as text, as name=value pairs, as a sorted list and in its errors.
 * RecordingList overrides the virtual change points and logs them, which shows through which of
 * them a composite operation such as Assign or LoadFromFile goes; a descendant that hooks in there
 * depends on that path. The other tests compare contents through Lines. The object pointers are
 * mere tags, addresses of local integers that the tests compare but do not read through.
 */
#include "rtl/Strings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "rtl/Cp1250.h"
#include "rtl/Exceptions.h"
#include "rtl/FileStream.h"

namespace rtl {
namespace {

std::vector<std::string> Lines(const TStrings& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Strings(i));
  return lines;
}

// A descendant that logs every change point it sees, the way a change-notifying list hooks in.
class RecordingList : public TStringList {
 public:
  std::vector<std::string> calls;

  // This and the other overrides log after the base call has returned, so a call that raises
  // leaves no entry. The test of bad indexes relies on that order.
  int Add(std::string_view s) override {
    const int index = TStringList::Add(s);
    calls.push_back("Add " + std::string(s));
    return index;
  }
  void Clear() override {
    TStringList::Clear();
    calls.push_back("Clear");
  }
  void Delete(int index) override {
    TStringList::Delete(index);
    calls.push_back("Delete " + std::to_string(index));
  }
  void Exchange(int a, int b) override {
    TStringList::Exchange(a, b);
    calls.push_back("Exchange");
  }
  void Insert(int index, std::string_view s) override {
    TStringList::Insert(index, s);
    calls.push_back("Insert " + std::string(s));
  }
  void Put(int index, std::string_view s) override {
    TStringList::Put(index, s);
    calls.push_back("Put " + std::string(s));
  }
};

TEST(StringsChangePoints, CompositeOperationsAreBuiltOnAddAndClear) {
  rtl::testing::TestFolder folder;
  folder.Write("three.txt", "x\r\ny\r\nz\r\n");

  TStringList source;
  source.Add("a");
  source.Add("b");
  TStringList empty;

  struct Case {
    const char* name;
    std::function<void(RecordingList&)> operation;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"AddStrings", [&](RecordingList& l) { l.AddStrings(source); }, {"Add a", "Add b"}},
      {"AddStrings of an empty list", [&](RecordingList& l) { l.AddStrings(empty); }, {}},
      {"Assign", [&](RecordingList& l) { l.Assign(source); }, {"Clear", "Add a", "Add b"}},
      {"SetText", [](RecordingList& l) { l.SetText("p\r\nq"); }, {"Clear", "Add p", "Add q"}},
      {"LoadFromFile",
       [&](RecordingList& l) { l.LoadFromFile(folder.Win("three.txt")); },
       {"Clear", "Add x", "Add y", "Add z"}},
      {"SetValues of a new name", [](RecordingList& l) { l.SetValues("k", "v"); }, {"Add k=v"}},
      {"SetValues of a known name", [](RecordingList& l) { l.SetValues("OLD", "v"); }, {"Put OLD=v"}},
      {"SetValues with an empty value", [](RecordingList& l) { l.SetValues("old", ""); }, {"Delete 0"}},
      {"AddObject", [](RecordingList& l) { l.AddObject("o", nullptr); }, {"Add o"}},
      {"InsertObject", [](RecordingList& l) { l.InsertObject(0, "o", nullptr); }, {"Insert o"}},
      {"SetStrings", [](RecordingList& l) { l.SetStrings(0, "new"); }, {"Put new"}},
      {"Exchange", [](RecordingList& l) { l.Exchange(0, 0); }, {"Exchange"}},
      {"Clear of an empty list",
       [](RecordingList& l) {
         l.Clear();
         l.Clear();
       },
       {"Clear", "Clear"}},
      {"Sort",
       [](RecordingList& l) {
         l.Sort();
         l.SetSorted(true);
       },
       {}},
  };
  for (const auto& c : cases) {
    RecordingList list;
    // The qualified name bypasses the override, so the starting line does not show up in the log.
    list.TStringList::Add("old=1");
    c.operation(list);
    EXPECT_EQ(list.calls, c.calls) << c.name;
  }
}

TEST(StringsChangePoints, AddStringsCarriesObjectsAndMayAppendItself) {
  int first = 0;
  int second = 0;
  TStringList list;
  list.AddObject("a", reinterpret_cast<TObject*>(&first));
  list.AddObject("b", reinterpret_cast<TObject*>(&second));
  // The loop has to stop at the two lines that were there at the start; if it asked for the count
  // again after each Add, it would not end.
  list.AddStrings(list);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "b", "a", "b"}));
  EXPECT_EQ(list.Objects(2), reinterpret_cast<TObject*>(&first));
  EXPECT_EQ(list.Objects(3), reinterpret_cast<TObject*>(&second));
}

TEST(StringsText, SplitsAtEveryLineBreakAndKeepsOtherBytes) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // A final break ends the last line and opens no new one, so "a\r\n" is one line and "\r\n" is
  // one empty line. A zero byte is ordinary content; the explicit lengths keep the literals from
  // ending there.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"\r\n", {""}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR are two breaks
      {std::string("a\0b\r\n\xF5\x80", 7), {std::string("a\0b", 3), "\xF5\x80"}},
  };
  for (const auto& c : cases) {
    TStringList list;
    list.SetText(c.text);
    EXPECT_EQ(Lines(list), c.lines) << c.text;
  }
}

TEST(StringsText, SaveToFileEndsEveryLineWithCrLfAndLoadKeepsTheBytes) {
  rtl::testing::TestFolder folder;
  TStringList list;
  list.Add(W("első"));
  list.Add("");
  // A zero byte and 0x81, which Windows-1250 leaves unassigned, must come through, which they
  // would not if the text were converted on the way.
  list.Add(std::string("\x00\x81", 2));
  list.SaveToFile(folder.Win("out.txt"));
  EXPECT_EQ(folder.Read("out.txt"), W("első") + "\r\n\r\n" + std::string("\x00\x81\r\n", 4));

  TStringList back;
  back.LoadFromFile(folder.Win("out.txt"));
  EXPECT_EQ(Lines(back), Lines(list));
  // Text ends the last line with CRLF too, so it equals the file byte for byte.
  EXPECT_EQ(back.Text(), folder.Read("out.txt"));
}

TEST(StringsText, LoadFromStreamReadsFromThePosition) {
  rtl::testing::TestFolder folder;
  folder.Write("s.txt", "skip\r\nrest\nlast");
  TFileStream stream(folder.Win("s.txt"), fmOpenRead);
  // Offset 6 is just behind "skip" and its CRLF, so the first line is not loaded.
  stream.SetPosition(6);
  TStringList list;
  list.LoadFromStream(stream);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"rest", "last"}));
}

TEST(StringsText, MissingFileRaisesOpenError) {
  rtl::testing::TestFolder folder;
  TStringList list;
  list.Add("kept");
  // The file has to be opened before the list is cleared, or a failed load would lose the lines
  // already held.
  EXPECT_THROW(list.LoadFromFile(folder.Win("none.txt")), EFOpenError);
  EXPECT_EQ(Lines(list), std::vector<std::string>{"kept"});
  EXPECT_THROW(list.SaveToFile(folder.Win("no\\such\\dir.txt")), EFCreateError);
}

TEST(StringsNamesAndValues, LookUpWithoutCaseUnderTheCodePage) {
  TStringList list;
  list.SetText(W("UID=sa\r\nPWD=\r\nÁrvíz=tűrő=1\r\nnoequals\r\n"));
  EXPECT_EQ(list.Names(0), "UID");
  EXPECT_EQ(list.Names(3), "");
  EXPECT_EQ(list.Values("uid"), "sa");
  EXPECT_EQ(list.Values(W("árVÍZ")), W("tűrő=1"));  // the first "=" separates
  // "PWD=" and a line without "=" both give an empty value, so Values alone cannot tell them
  // apart.
  EXPECT_EQ(list.Values("PWD"), "");
  EXPECT_EQ(list.Values("noequals"), "");
  EXPECT_EQ(list.IndexOfName("pwd"), 1);
  EXPECT_EQ(list.IndexOf("NOEQUALS"), 3);
  EXPECT_EQ(list.IndexOf("missing"), -1);
}

TEST(StringsSorted, AddPlacesLinesAndAppliesDuplicates) {
  struct Case {
    TDuplicates duplicates;
    bool caseSensitive;
    std::vector<std::string> lines;
  };
  // The lines arrive as Tools, Apps, b, apps. Without case the last equals Apps and is dropped or
  // put in front of it, as the duplicates setting says. With case they differ, yet b still sorts
  // before Tools, so case only decides between words that are otherwise equal.
  const Case cases[] = {
      {TDuplicates::dupIgnore, false, {"Apps\\", "b", "Tools\\"}},
      {TDuplicates::dupAccept, false, {"apps\\", "Apps\\", "b", "Tools\\"}},  // before its equal
      {TDuplicates::dupIgnore, true, {"apps\\", "Apps\\", "b", "Tools\\"}},
  };
  for (const auto& c : cases) {
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(c.duplicates);
    list.SetCaseSensitive(c.caseSensitive);
    for (const char* s : {"Tools\\", "Apps\\", "b", "apps\\"}) list.Add(s);
    EXPECT_EQ(Lines(list), c.lines) << static_cast<int>(c.duplicates) << c.caseSensitive;
  }

  TStringList strict;
  strict.SetSorted(true);
  strict.SetDuplicates(TDuplicates::dupError);
  strict.Add("x");
  // Case does not count unless it is asked for, so "X" repeats "x".
  EXPECT_THROW(strict.Add("X"), EListError);
  EXPECT_EQ(strict.Add(""), 0);  // the empty text sorts first
}

TEST(StringsSorted, SortingKeepsObjectsWithTheirLinesAndFindBinarySearches) {
  int tag[3] = {};
  TStringList list;
  list.AddObject(W("őz"), reinterpret_cast<TObject*>(&tag[0]));
  list.AddObject("alma", reinterpret_cast<TObject*>(&tag[1]));
  list.AddObject("Zab", reinterpret_cast<TObject*>(&tag[2]));
  list.SetSorted(true);
  // The accented word is expected after "Zab", and each tag has to move along with its line.
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"alma", "Zab", W("őz")}));
  EXPECT_EQ(list.Objects(0), reinterpret_cast<TObject*>(&tag[1]));
  EXPECT_EQ(list.IndexOf(W("ŐZ")), 2);
  int index = -1;
  // A failed search still sets the index to the place where the line would go: "b" belongs between
  // "alma" and "Zab", at 1.
  EXPECT_FALSE(list.Find("b", index));
  EXPECT_EQ(index, 1);

  // A different comparison orders the list again.
  list.SetCaseSensitive(true);
  list.Add("zab");
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"alma", "zab", "Zab", W("őz")}));
  // In a sorted list the order decides the place, so a caller may not choose one, neither for a
  // new line nor for a changed one.
  EXPECT_THROW(list.Insert(0, "x"), EListError);
  EXPECT_THROW(list.Put(0, "x"), EListError);
}

TEST(StringsErrors, IndexesOutsideTheListRaiseBeforeAnyChange) {
  RecordingList list;
  list.TStringList::Add("only");
  // The list holds one line, so 1 is the first bad index. Insert is tried with 2, because 1 is the
  // place behind the last line.
  const std::vector<std::function<void()>> operations = {
      [&] { list.Get(1); },         [&] { list.Get(-1); },
      [&] { list.Delete(1); },      [&] { list.Put(1, "x"); },
      [&] { list.Exchange(0, 1); }, [&] { list.Insert(2, "x"); },
      [&] { list.GetObject(1); },   [&] { list.PutObject(-1, nullptr); },
  };
  for (const auto& operation : operations) EXPECT_THROW(operation(), EListError);
  // An empty log and the unchanged line together show that the index is checked before anything is
  // altered.
  EXPECT_TRUE(list.calls.empty());
  EXPECT_EQ(Lines(list), std::vector<std::string>{"only"});
  try {
    list.Get(5);
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), "List index out of bounds (5)");
  }
}

}  // namespace
}  // namespace rtl
