/*
 * Cuts a batch of SQL text into commands, even where no semicolon separates the statements.
 * ParseBatch walks the tokens once and collects them. At a semicolon outside parentheses, or at a
 * keyword that Continues does not count as part of the running statement, Finish classifies what
 * was collected and adds it to the batch. The Context describes only the statement being
 * collected, so it is reset at every cut.
 */
#include "driver/sql/Batch.h"

#include <algorithm>
#include <optional>

namespace sqlserver::sql {

namespace {

// WITH is missing here, so it never cuts a statement by itself; T-SQL asks for a semicolon before
// a common table expression anyway.
constexpr std::string_view kStatementStarts[] = {"SELECT",   "INSERT", "UPDATE", "DELETE", "CREATE", "DROP",    "ALTER",
                                                 "TRUNCATE", "SET",    "BULK",   "BEGIN",  "COMMIT", "ROLLBACK"};

bool StartsStatement(const Token& t) {
  return std::any_of(std::begin(kStatementStarts), std::end(kStatementStarts),
                     [&](std::string_view k) { return t.IsWord(k); });
}

// What the statement being collected has seen so far, enough to tell whether a
// statement keyword continues it (INSERT ... SELECT, UPDATE ... SET, ON DELETE, ...).
struct Context {
  // This and `previous` point into the token list of ParseBatch, not into the collected tokens,
  // which move in memory as they grow.
  const Token* lead = nullptr;
  const Token* previous = nullptr;
  bool sawValues = false;
  bool sawSelect = false;
  bool sawSet = false;
  bool sawAs = false;
  int significantCount = 0;
};

// Tells whether a statement keyword belongs to the running statement (true) or begins a new one.
bool Continues(const Context& c, const Token& word, const Token* next) {
  if (c.lead == nullptr) return true;
  if (c.previous != nullptr && (c.previous->IsWord("UNION") || c.previous->IsWord("ALL") ||
                                c.previous->IsWord("EXCEPT") || c.previous->IsWord("INTERSECT")))
    return true;
  if (word.IsWord("SELECT")) {
    // "INSERT INTO t SELECT 1" is one statement, but in "INSERT INTO t VALUES (1) SELECT 2" the
    // SELECT begins a second.
    if (c.lead->IsWord("INSERT") && !c.sawValues && !c.sawSelect) return true;
    if (c.lead->IsWord("CREATE") && c.sawAs && !c.sawSelect) return true;
    if (c.lead->IsWord("WITH") && !c.sawSelect) return true;
    return false;
  }
  // An UPDATE has one SET of its own, so in "UPDATE t SET a = 1 SET NOCOUNT ON" the second SET
  // begins a new statement.
  if (word.IsWord("SET")) return c.lead->IsWord("UPDATE") && !c.sawSet;
  if (word.IsWord("INSERT")) return c.lead->IsWord("BULK") && c.significantCount == 1;
  if (word.IsWord("DELETE") || word.IsWord("UPDATE")) {
    // ON DELETE / ON UPDATE of a foreign key; "SET NOCOUNT ON UPDATE ..." is two statements.
    bool tableDefinition = c.lead->IsWord("CREATE") || c.lead->IsWord("ALTER");
    return tableDefinition && c.previous != nullptr && c.previous->IsWord("ON");
  }
  if (word.IsWord("ALTER") || word.IsWord("DROP")) {
    // The word that follows decides: "ALTER TABLE t DROP COLUMN c" goes on, while a DROP TABLE
    // after an ALTER is cut off.
    return c.lead->IsWord("ALTER") && next != nullptr && (next->IsWord("COLUMN") || next->IsWord("CONSTRAINT"));
  }
  return false;
}

std::optional<std::size_t> NextSignificant(const Tokens& tokens, std::size_t i) {
  for (std::size_t j = i + 1; j < tokens.size(); ++j) {
    if (tokens[j].IsSignificant()) return j;
  }
  return std::nullopt;
}

const Token* SecondWord(const Tokens& tokens) {
  bool first = true;
  for (const Token& t : tokens) {
    if (!t.IsSignificant()) continue;
    if (first) {
      first = false;
      continue;
    }
    return &t;
  }
  return nullptr;
}

// Needs at least one token, the first of them significant. ParseBatch ensures this by dropping
// blanks and comments ahead of a statement.
CommandKind Classify(const Tokens& tokens) {
  const Token& lead = tokens.front();
  const Token* second = SecondWord(tokens);
  auto secondIs = [&](std::string_view w) { return second != nullptr && second->IsWord(w); };
  if (lead.IsWord("SELECT") || lead.IsWord("WITH")) return CommandKind::Query;
  if (lead.IsWord("INSERT")) return CommandKind::Insert;
  if (lead.IsWord("UPDATE")) return CommandKind::Update;
  if (lead.IsWord("DELETE")) return CommandKind::Delete;
  if (lead.IsWord("CREATE") && secondIs("TABLE")) return CommandKind::CreateTable;
  if (lead.IsWord("DROP") && secondIs("TABLE")) return CommandKind::DropTable;
  if (lead.IsWord("TRUNCATE")) return CommandKind::Truncate;
  if (lead.IsWord("SET")) return CommandKind::Ignored;
  if (lead.IsWord("BULK")) return CommandKind::BulkInsert;
  if (lead.IsWord("BEGIN")) return CommandKind::BeginTransaction;
  if (lead.IsWord("COMMIT")) return CommandKind::Commit;
  if (lead.IsWord("ROLLBACK")) return CommandKind::Rollback;
  return CommandKind::OtherSql;
}

// Closes the collected statement. When nothing was collected, as between two semicolons, no
// command is added.
void Finish(Batch& batch, Tokens& current, int& markers) {
  while (!current.empty() && !current.back().IsSignificant()) current.pop_back();
  if (current.empty()) return;
  Command command;
  command.kind = Classify(current);
  command.tokens = std::move(current);
  command.markerCount = static_cast<int>(std::count_if(command.tokens.begin(), command.tokens.end(),
                                                       [](const Token& t) { return t.kind == TokenKind::Marker; }));
  // Markers are numbered through the whole batch: in "SELECT ?; UPDATE t SET a = ?, b = ?" the
  // first command starts at 0 and the second at 1, and the total ends at 3.
  command.firstMarker = markers;
  markers += command.markerCount;
  batch.commands.push_back(std::move(command));
  // A moved-from vector has no guaranteed content, so it is emptied before the next statement.
  current.clear();
}

}  // namespace

Batch ParseBatch(std::string_view text) {
  Tokens tokens = Tokenize(text);
  Batch batch;
  Tokens current;
  Context context;
  int depth = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (!t.IsSignificant()) {
      if (!current.empty()) current.push_back(t);
      continue;
    }
    if (depth == 0 && t.IsSymbol(";")) {
      Finish(batch, current, batch.markerCount);
      context = Context{};
      continue;
    }
    // Keywords inside parentheses belong to subqueries and never cut.
    if (depth == 0 && t.kind == TokenKind::Word && StartsStatement(t)) {
      auto next = NextSignificant(tokens, i);
      if (!Continues(context, t, next ? &tokens[*next] : nullptr)) {
        Finish(batch, current, batch.markerCount);
        context = Context{};
      }
    }
    if (t.IsSymbol("(")) ++depth;
    // A stray closing parenthesis must not push the depth below zero, or later statements would no
    // longer be cut.
    if (t.IsSymbol(")") && depth > 0) --depth;
    current.push_back(t);
    if (context.lead == nullptr) context.lead = &tokens[i];
    if (depth == 0 || t.IsSymbol("(")) {
      if (t.IsWord("VALUES")) context.sawValues = true;
      // The count is still 0 for the leading word, so a statement's own SELECT or SET is not taken
      // for a later one.
      if (t.IsWord("SELECT") && context.significantCount > 0) context.sawSelect = true;
      if (t.IsWord("SET") && context.significantCount > 0) context.sawSet = true;
      if (t.IsWord("AS")) context.sawAs = true;
    }
    context.previous = &tokens[i];
    ++context.significantCount;
  }
  // The last statement usually has no semicolon after it and is closed here.
  Finish(batch, current, batch.markerCount);
  return batch;
}

}  // namespace sqlserver::sql
