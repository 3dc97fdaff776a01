/*
 * Checks which notifications a string list sends and in what order, by comparing a log of short
 * strings with the exact expected sequence. RecordingList writes to that log from the overridden
 * hook and, if asked, from OnChange, so the order of the two shows in one vector. The vector
 * belongs to the test. Where a test fills the list first and wants only the later entries, it
 * clears the log before the call it examines.
 */
#include "uTarvikKomponens.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "rtl/Exceptions.h"

namespace vorax {
namespace {

// Records every notification: "h<code>" from the hook, "e" from OnChange, with the line count
// the list had at that moment.
class RecordingList final : public TTarvikStringList {
 public:
  // The log is held by reference and has to outlive the list. With withEvent false OnChange stays
  // unset, so only hook entries appear.
  explicit RecordingList(std::vector<std::string>& log, bool withEvent = true) : log_(log) {
    if (withEvent)
      OnChange = [this](TTarvikStringList* sender) {
        EXPECT_EQ(sender, this);
        log_.push_back("e");
      };
  }

 protected:
  // The base method is not called, yet the tests still expect "e" entries, so the event does not
  // depend on the base version of this hook.
  void Changed(std::uint8_t Action) override {
    log_.push_back("h" + std::to_string(Action) + ":" + std::to_string(Count()));
  }

 private:
  std::vector<std::string>& log_;
};

using Log = std::vector<std::string>;

TEST(TTarvikStringList, EachChangePointNotifiesHookThenEventAfterTheChange) {
  Log log;
  RecordingList list(log);
  EXPECT_EQ(list.Add("a"), 0);
  list.Insert(0, "b");
  list.Exchange(0, 1);
  list.SetStrings(1, "c");
  list.Delete(0);
  list.Clear();
  // The count is the one after the change: Delete leaves one of two lines, hence "h2:1".
  EXPECT_EQ(log, (Log{"h0:1", "e", "h4:2", "e", "h3:2", "e", "h5:2", "e", "h2:1", "e", "h1:0", "e"}));
}

TEST(TTarvikStringList, ClearingAnEmptyListStillNotifies) {
  Log log;
  RecordingList list(log);
  list.Clear();
  EXPECT_EQ(log, (Log{"h1:0", "e"}));
}

TEST(TTarvikStringList, AddStringsNotifiesPerLineAndOnceMore) {
  rtl::TStringList source;
  source.Add("x");
  source.Add("y");
  Log log;
  RecordingList list(log, false);
  list.AddStrings(source);
  // Two lines give one h0 each, then a closing h0 comes with the count still at 2.
  EXPECT_EQ(log, (Log{"h0:1", "h0:2", "h0:2"}));

  log.clear();
  rtl::TStringList empty;
  list.AddStrings(empty);
  EXPECT_EQ(log, (Log{"h0:2"}));
}

TEST(TTarvikStringList, AssignClearsThenAppends) {
  rtl::TStringList source;
  source.Add("x");
  Log log;
  RecordingList list(log, false);
  list.Add("old");
  log.clear();
  list.Assign(source);
  // The old line is gone before "x" arrives. The second "h0:1" is the closing notification that
  // AddStrings also sends.
  EXPECT_EQ(log, (Log{"h1:0", "h0:1", "h0:1"}));
  EXPECT_EQ(list.Strings(0), "x");
}

TEST(TTarvikStringList, LoadingThreeLinesNotifiesClearThenEachAdd) {
  const char* work = std::getenv("VORAX_TEST_WORKDIR");
  const std::string file = std::string(work ? work : "/tmp") + "/three-lines.sql";
  std::ofstream(file, std::ios::binary) << "SELECT *\r\nFROM DBVerzio\r\nGO\r\n";
  Log log;
  RecordingList list(log);
  list.Add("stale");
  log.clear();
  list.LoadFromFile(file);
  // There is no closing h0 here, and the line break after GO does not make a fourth line.
  EXPECT_EQ(log, (Log{"h1:0", "e", "h0:1", "e", "h0:2", "e", "h0:3", "e"}));
  EXPECT_EQ(list.Strings(1), "FROM DBVerzio");
}

TEST(TTarvikStringList, SettingTheTextClearsThenAdds) {
  Log log;
  RecordingList list(log, false);
  list.SetText("a\r\nb");
  EXPECT_EQ(log, (Log{"h1:0", "h0:1", "h0:2"}));
}

TEST(TTarvikStringList, BaseClassLineSetterAndSortingAreNotReported) {
  Log log;
  RecordingList list(log, false);
  list.Add("b");
  list.Add("a");
  log.clear();
  // The same setter logs h5 when called on the list itself, so the static type of the reference
  // decides whether it is reported.
  rtl::TStrings& plain = list;
  plain.SetStrings(0, "c");
  list.Sort();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(list.Strings(0), "a");
}

TEST(TTarvikStringList, IndexErrorRaisesBeforeAnyNotification) {
  Log log;
  RecordingList list(log);
  EXPECT_THROW(list.Delete(0), rtl::EListError);
  EXPECT_THROW(list.SetStrings(3, "x"), rtl::EListError);
  EXPECT_THROW(list.Exchange(0, 1), rtl::EListError);
  EXPECT_TRUE(log.empty());
}

TEST(TTarvikStringList, HandlerExceptionReachesCallerAfterTheChange) {
  Log log;
  RecordingList list(log, false);
  list.OnChange = [](TTarvikStringList*) { throw rtl::Exception("handler"); };
  EXPECT_THROW(list.Add("kept"), rtl::Exception);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(log, (Log{"h0:1"}));
}

}  // namespace
}  // namespace vorax
