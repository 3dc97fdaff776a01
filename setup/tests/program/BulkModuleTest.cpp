// The bulk-insert data module: a second login with the main connection's data source, login
// lines and database, or a shown failure that leaves it closed.
#include <gtest/gtest.h>

#include "SetupProgramFixture.h"
#include "VoraxOdbc.h"
#include "udmBULK.h"
#include "vcl/Create.h"

namespace vorax::setup::testing {
namespace {

// The catalog the connection is in, as the driver reports it.
std::string ConnectionCatalog(TVORAXDatabase& db) {
  char name[129] = {};
  std::int32_t length = 0;
  EXPECT_EQ(VORAXGetConnectionParameters(&db.ConnectionHandle(), SQL_ATTR_CURRENT_CATALOG, name, sizeof name, &length),
            VORAX_SUCCESS);
  return name;
}

class BulkModuleTest : public SetupProgramTest {
 protected:
  BulkModuleTest() { application_.CreateForm(dmMain); }
  ~BulkModuleTest() override { dmBULK = nullptr; }

  void LogInMain(const char* password) {
    TVORAXDatabase& db = *dmMain->dbMain;
    db.SetAliasName(kLocalServer);
    db.Params()->Add("UID=sa");
    db.Params()->Add(std::string("PWD=") + password);
  }
};

TEST_F(BulkModuleTest, OpensASecondConnectionToTheDatabaseBeingUpdated) {
  LogInMain(kSaPassword);
  dmMain->dbMain->Open();
  dmMain->dbMain->SetCurrentCatalog(kCustomerDatabase);

  dmBULK = vcl::Create<TdmBULK>(vcl::Application);

  EXPECT_TRUE(dialogs_.Dialogs().empty());
  TVORAXDatabase& bulk = *dmBULK->dbBULK;
  ASSERT_TRUE(bulk.GetConnected());
  EXPECT_NE(bulk.ConnectionHandle(), dmMain->dbMain->ConnectionHandle());
  EXPECT_EQ(bulk.AliasName(), kLocalServer);
  EXPECT_EQ(Lines(*bulk.Params()), Lines(*dmMain->dbMain->Params()));
  EXPECT_EQ(bulk.CurrentCatalog(), kCustomerDatabase);
  EXPECT_EQ(ConnectionCatalog(bulk), kCustomerDatabase);

  const TVORAXQuery& query = *dmBULK->qyBULK;
  EXPECT_EQ(query.Database(), &bulk);
  EXPECT_EQ(query.CursorType(), ctStatic);
  EXPECT_EQ(query.CacheSize(), 1);
  EXPECT_TRUE(query.Options().Empty());

  // Freed right after its bulk insert; the main connection stays.
  delete dmBULK;
  EXPECT_TRUE(dmMain->dbMain->GetConnected());
}

TEST_F(BulkModuleTest, AConnectionThatCannotOpenIsShownAndLeftClosed) {
  LogInMain("rossz-jelszo");

  dmBULK = vcl::Create<TdmBULK>(vcl::Application);

  ASSERT_NE(dmBULK, nullptr);
  EXPECT_FALSE(dmBULK->dbBULK->GetConnected());
  ASSERT_EQ(dialogs_.Dialogs().size(), 1u);
  EXPECT_NE(dialogs_.Dialogs()[0].text.toStdString().find("Login failed for user 'sa'."), std::string::npos);
  EXPECT_EQ(dialogs_.Dialogs()[0].text.toStdString().find("rossz-jelszo"), std::string::npos);
}

}  // namespace
}  // namespace vorax::setup::testing
