#include "BrowseMachine.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "ArticleTable.h"
#include "sqlserver/testing/OdbcSession.h"
#include "sqlserver/testing/TestDataSource.h"

namespace vorax::browse {
namespace {

namespace fs = std::filesystem;
using sqlserver::testing::ConnectionItem;
using sqlserver::testing::OdbcSession;

bool HasArticleTable(OdbcSession& Session) {
  const auto rows = Session.Query(std::string("SELECT COUNT(*) FROM sysobjects WHERE xtype = 'U' AND name = '") +
                                  kArticleTable + "'");
  return rows.at(0).at(0) != "0";
}

}  // namespace

BrowseMachine::BrowseMachine(fs::path Root) : root_(fs::absolute(std::move(Root))) {}

void BrowseMachine::Configure() {
  fs::create_directories(root_);
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::replace);
  password_ = sqlserver::testing::NewLoginPassword();
  sqlserver::testing::AddDriverEntry(OdbcFolder().string());
  const fs::path odbcIni = OdbcFolder() / "odbc.ini";
  fs::remove(odbcIni);
  sqlserver::testing::AppendDataSource(odbcIni.string(),
                                       {kDataSource, DataFolder().string(), kDatabase, {{kLogin, password_, {}}}});
  // Written last: a machine with a password file is configured.
  const fs::path scratch = PasswordFile().string() + ".new";
  {
    std::ofstream out(scratch, std::ios::trunc);
    fs::permissions(scratch, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    out << password_ << "\n";
    if (!out.flush()) throw std::runtime_error("cannot write " + scratch.string());
  }
  fs::rename(scratch, PasswordFile());
}

void BrowseMachine::ReadPassword() {
  std::ifstream in(PasswordFile());
  if (!std::getline(in, password_) || password_.empty()) {
    throw std::runtime_error("no password in " + PasswordFile().string());
  }
}

bool BrowseMachine::Start(std::int64_t Rows) {
  if (fs::exists(PasswordFile())) {
    ReadPassword();
  } else {
    Configure();
  }
  setenv("ODBCSYSINI", OdbcFolder().c_str(), 1);
  setenv("ODBCINI", (OdbcFolder() / "odbc.ini").c_str(), 1);
  sqlserver::testing::CreateDatabase(DataFolder().string(), kDatabase);
  OdbcSession session(ConnectionText());
  if (HasArticleTable(session)) return false;
  session.Execute("BEGIN TRANSACTION");
  CreateArticleTable(session, Rows);
  session.Execute("COMMIT");
  return true;
}

std::vector<std::string> BrowseMachine::LoginParams() const {
  return {std::string("UID=") + kLogin, "PWD=" + password_};
}

std::string BrowseMachine::ConnectionText() const {
  return ConnectionItem("DSN", kDataSource) + ";" + ConnectionItem("UID", kLogin) + ";" +
         ConnectionItem("PWD", password_) + ";" + ConnectionItem("DATABASE", kDatabase);
}

}  // namespace vorax::browse
