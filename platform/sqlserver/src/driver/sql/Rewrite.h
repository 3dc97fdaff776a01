// The rewrites every statement gets on its way to SQLite, and name reading shared by the commands.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "driver/sql/Token.h"

namespace sqlserver::sql {

// N'...' literals become '...', the "dbo" schema qualifier is dropped, CLUSTERED and
// NONCLUSTERED are dropped, divisions are checked (Division.h); everything else is
// written as it came.
std::string ToSqlite(const Tokens& tokens);

// A possibly qualified object name ([dbo].[T], dbo.T, T) starting at token index `start`
// (blanks skipped); `name` is its last part, `end` the index after it. Every object lives in
// the dbo schema: a name qualified otherwise (e.T, db.dbo.T) is refused (42000, 2760) rather
// than taken for the object of its last part.
struct ObjectName {
  std::string name;
  std::size_t end = 0;
};
std::optional<ObjectName> ReadObjectName(const Tokens& tokens, std::size_t start);

// The object a name given as text names, brackets removed: "[dbo].[T]" -> "T"; none when it is
// qualified by anything but dbo.
std::optional<std::string> DboObjectName(std::string_view qualified);

// "name" quoted for SQLite.
std::string QuoteName(std::string_view name);
// 'text' quoted for SQLite.
std::string QuoteText(std::string_view text);

// Index of the first significant token at or after `from`; tokens.size() when none.
std::size_t SkipBlanks(const Tokens& tokens, std::size_t from);

}  // namespace sqlserver::sql
