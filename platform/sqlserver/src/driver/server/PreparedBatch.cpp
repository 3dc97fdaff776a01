/*
 * Keeps what a batch needs to be run again and again: the SQLite text of its commands, their
 * compiled statements and the descriptions of their results. Statements are kept per connection
 * and found by their text, so equal texts on one connection share a statement, and whoever uses it
 * has to reset it first.
 */
#include "driver/server/PreparedBatch.h"

#include "driver/server/Database.h"
#include "driver/server/QueryDescription.h"
#include "driver/sql/Rewrite.h"

namespace sqlserver {

PreparedBatch::PreparedBatch(sql::Batch batch, std::shared_ptr<Database> database, std::shared_ptr<Database> reader)
    : batch_(std::move(batch)),
      database_(std::move(database)),
      reader_(std::move(reader)),
      descriptions_(batch_.commands.size()) {
  for (const sql::Command& command : batch_.commands) texts_.push_back(sql::ToSqlite(command.tokens));
  // A reader of another database would look in the wrong tables. Once dropped, Reader() opens a
  // fitting one when it is needed.
  if (reader_ && reader_->Name() != database_->Name()) reader_.reset();
}

PreparedBatch::~PreparedBatch() = default;

Database& PreparedBatch::Reader() {
  if (!reader_) reader_ = database_->OpenReader();
  return *reader_;
}

SqliteStatement& PreparedBatch::Kept(Statements& statements, sqlite3* db, const std::string& text) {
  auto found = statements.find(text);
  if (found != statements.end()) return *found->second;
  // Compiled before the map is touched, so a throw leaves no empty entry. The reference returned
  // stays good while other texts are added.
  auto compiled = std::make_unique<SqliteStatement>(db, text);
  return *statements.emplace(text, std::move(compiled)).first->second;
}

SqliteStatement& PreparedBatch::OnDatabase(const std::string& text) {
  return Kept(onDatabase_, database_->Handle(), text);
}

SqliteStatement& PreparedBatch::OnReader(const std::string& text) { return Kept(onReader_, Reader().Handle(), text); }

const std::vector<ColumnDescription>& PreparedBatch::Columns(std::size_t command, const SqliteStatement& ran,
                                                             sqlite3* db, int count) {
  std::optional<Description>& kept = descriptions_.at(command);
  // A command may be run by different statements, for example on the database or on the reader, so
  // the description must match the statement as well as its compile count.
  if (!kept || kept->statement != &ran || kept->recompilations != ran.Recompilations()) {
    kept = Description{&ran, ran.Recompilations(),
                       DescribeResultColumns(db, ran.Handle(), batch_.commands.at(command), count)};
  }
  return kept->columns;
}

}  // namespace sqlserver
