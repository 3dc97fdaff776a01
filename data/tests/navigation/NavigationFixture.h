// A query over a table of seven rows, with a journal that the dataset's events and the
// registered controls write into.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FieldFixture.h"
#include "NavigationDatabase.h"
#include "RecordingControl.h"
#include "RunSql.h"
#include "TemporaryErrorLog.h"
#include "uVORAXDatabase/TVORAXDatabase.h"
#include "uVORAXDatabase/TVORAXField.h"
#include "uVORAXDatabase/TVORAXSQL.h"
#include "win/WindowMessages.h"

namespace vorax::testing {

class NavigationFixture : public ::testing::Test {
 protected:
  static constexpr int kRows = 7;

  NavigationFixture() {
    owner_->SetName("dmMain");
    db_->SetName("dbMain");
    ConfigureNavigationDatabase(*db_);
    db_->Open();
    RunSql(*db_, "DROP TABLE Nav");
    Run("CREATE TABLE Nav (ID int, Code varchar(10), Name varchar(20))");
    // Row 4 has an empty code: an empty text is a key like any other.
    const char* codes[kRows] = {"k1", "k2", "k3", "", "k5", "k6", "k7"};
    for (int id = 1; id <= kRows; ++id) {
      Run("INSERT INTO Nav (ID, Code, Name) VALUES (" + std::to_string(id) + ", '" + codes[id - 1] + "', 'n" +
          std::to_string(id) + "')");
    }
    query_->SetName("qyNav");
    query_->SetOptions({});
    query_->SetCursorType(ctStatic);
    query_->SetDatabase(db_);
    Text({"SELECT ID, Code, Name", "FROM Nav", "ORDER BY ID"});
  }
  ~NavigationFixture() override { win::DispatchPostedMessages(); }

  void Run(const std::string& sql) {
    const ResultCode result = RunSql(*db_, sql.c_str());
    EXPECT_TRUE(result == VORAX_SUCCESS || result == VORAX_ERR_NO_RESULT_COLUMNS) << sql << ": " << result;
  }
  void Text(const std::vector<std::string>& lines) {
    query_->SQL()->Clear();
    for (const std::string& line : lines) query_->SQL()->Add(line);
  }
  int CurrentId() { return query_->FieldByName("ID")->GetAsInteger(); }
  // A control of the test, registered with the query.
  RecordingControl& Control(const std::string& name, TVORAXControlKind kind) {
    controls_.push_back(std::make_unique<RecordingControl>(name, kind, journal_));
    query_->RegisterControl(controls_.back().get());
    return *controls_.back();
  }
  // Every dataset event writes its name into the journal.
  void JournalEvents() {
    const auto note = [this](const char* name) { return [this, name](TVORAXDataset*) { journal_.push_back(name); }; };
    query_->BeforeOpen = note("BeforeOpen");
    query_->AfterOpen = note("AfterOpen");
    query_->BeforeClose = note("BeforeClose");
    query_->AfterClose = note("AfterClose");
    query_->BeforeScroll = note("BeforeScroll");
    query_->AfterScroll = note("AfterScroll");
    query_->OnStateChange = note("StateChange");
  }
  // The journal so far, the posted messages dispatched first; then a new journal.
  std::vector<std::string> Heard() {
    win::DispatchPostedMessages();
    std::vector<std::string> journal;
    journal.swap(journal_);
    return journal;
  }

  TemporaryErrorLog log_;
  std::vector<std::string> journal_;
  std::vector<std::unique_ptr<RecordingControl>> controls_;
  std::unique_ptr<rtl::TComponent> owner_ = std::make_unique<rtl::TComponent>(nullptr);
  TVORAXDatabase* db_ = new TVORAXDatabase(owner_.get());
  StateQuery* query_ = new StateQuery(owner_.get());
};

}  // namespace vorax::testing
