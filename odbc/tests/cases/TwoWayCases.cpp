// Two-way search statements on a real driver: the texts that reach it, locating a key, walking
// across the seam between the forward and the reverse cursor, the key types, reaching every row
// of the result, and the failures of each side.
#include <cstring>
#include <string>
#include <vector>

#include "odbc/testing/OdbcSpy.h"
#include "SharedCases.h"

namespace odbc::testing {

namespace {

// Starts from -1, so a read that reports success without writing the flag matches neither 0 nor 1
// in the checks that follow.
int32_t Flag(SQLHSTMT& statement, ResultCode (*read)(SQLHSTMT*, int32_t*)) {
  int32_t flag = -1;
  EXPECT_EQ(read(&statement, &flag), VORAX_SUCCESS);
  return flag;
}

// The key sits in the by-value parameter, so its address holds only until the call returns. Tests
// walk on from the located row after that, when this storage is gone.
ResultCode LocateInt(SQLHSTMT& statement, int32_t key) { return VORAXLocate(&statement, &key, sizeof key); }

// The length is the text's byte count without a terminator, so "t" goes over as 1.
ResultCode LocateText(SQLHSTMT& statement, const std::string& key) {
  return VORAXLocate(&statement, key.data(), static_cast<int32_t>(key.size()));
}

// One fetch and the state it must leave behind. When the fetch returns VORAX_NO_DATA the targets
// keep the row shown before, so id repeats the previous step's value.
struct Step {
  int16_t orientation;
  ResultCode result;
  int32_t id;  // what the targets hold afterwards
  // Reaching an end row by stepping leaves both flags at 0; bof turns 1 when a further PRIOR finds
  // nothing, and eof likewise for NEXT. FIRST and LAST set their flag at once, on the row itself.
  int32_t bof;
  int32_t eof;
};

// Steps run from wherever the statement stands, and each starts where the one before ended, so one
// wrong step usually makes the later ones fail too; read the first failure. The row must be the
// one registered for this statement, with an integer as its first column. Both sides' diagnostics
// are printed, as either cursor may have served the fetch.
void Walk(SQLHSTMT& statement, const TargetRow& row, const std::vector<Step>& steps) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    // Counts from 1, so the number in a failure message matches the position in the test's list.
    SCOPED_TRACE("step " + std::to_string(i + 1));
    EXPECT_EQ(VORAXFetch(&statement, step.orientation, 0), step.result)
        << Diagnostic(SQL_HANDLE_STMT, statement) << Diagnostic(SQL_HANDLE_STMT, statement, true);
    EXPECT_EQ(row.Int(1), step.id);
    EXPECT_EQ(Flag(statement, VORAXBOF), step.bof);
    EXPECT_EQ(Flag(statement, VORAXEOF), step.eof);
  }
}

}  // namespace

// The gaps between ids leave room for keys that match no row. By name the order differs from the
// ids: fifty, seventy, ten, twenty, which is 50, 70, 10, 20.
void TwoWayCases::CreateNumbers() {
  Run("CREATE TABLE nums (id " + Type(ColumnKind::Integer) + ", name " + Type(ColumnKind::VarChar, 20) + ", kind " +
      Type(ColumnKind::Integer) + ")");
  Run("INSERT INTO nums VALUES (10, 'ten', 1)");
  Run("INSERT INTO nums VALUES (20, 'twenty', 2)");
  Run("INSERT INTO nums VALUES (50, 'fifty', 1)");
  Run("INSERT INTO nums VALUES (70, 'seventy', 2)");
}

// Null for where, equalityColumn or orderBy leaves that part out of the texts. Each call replaces
// row_, so only the statement prepared last can be read through it. The handle comes back even
// when the preparation fails, because a function returning a value cannot use ASSERT; callers
// assert their next call instead.
SQLHSTMT TwoWayCases::PrepareTwoWay(const char* selectFrom, const char* where, const char* equalityColumn,
                                    const char* searchColumn, int16_t direction, const char* orderBy) {
  SQLHSTMT statement = NewStatement(true);
  EXPECT_EQ(
      VORAXPrepare(&statement, selectFrom, where, equalityColumn, searchColumn, nullptr, direction, orderBy, nullptr),
      VORAX_SUCCESS)
      << Diagnostic(SQL_HANDLE_STMT, statement) << Diagnostic(SQL_HANDLE_STMT, statement, true);
  row_ = std::make_unique<TargetRow>(statement);
  return statement;
}

// Compares the texts character by character, double blanks included. The forward text takes the
// key itself and what follows, the reverse text only what lies strictly before, so a key "B" puts
// the B rows on the forward side alone and no row is lost or met twice at the seam. An equality
// column adds its row to the forward text only.
TEST_P(TwoWayCases, TheDriverGetsTheTextsExactly) {
  Run("CREATE TABLE T (ID " + Type(ColumnKind::Integer) + ", NAME " + Type(ColumnKind::VarChar, 20) + ", KIND " +
      Type(ColumnKind::Integer) + ")");
  struct Case {
    bool twoWay;
    const char* where;
    const char* equality;
    int16_t direction;
    const char* orderBy;
    const char* trailer;
    std::vector<std::string> texts;  // forward, then reverse
    // The position of the key's marker in the forward text, or 0 for a one-way statement. In the
    // first case KIND is 1, ID is 2 and NAME is 3, although the reverse text has just two markers.
    int32_t keyNumber;
  };
  // Direction 1 searches with >= in ascending order and 2 with <= in descending order; the reverse
  // text flips both the comparison and every sort direction. The one-way case has no key condition
  // and puts the trailer at the end.
  const std::vector<Case> cases = {
      {true,
       "KIND = ?",
       "ID",
       1,
       nullptr,
       nullptr,
       {"SELECT ID, NAME FROM T WHERE (KIND = ?) AND ( (ID = ?) OR (NAME >= ?) )  ORDER BY NAME ASC",
        "SELECT ID, NAME FROM T WHERE (KIND = ?) AND ( NAME < ?)  ORDER BY NAME DESC"},
       3},
      // Walking backwards meets equal names in the reverse of the forward order.
      {true,
       nullptr,
       nullptr,
       2,
       "ID",
       nullptr,
       {"SELECT ID, NAME FROM T WHERE NAME <= ?  ORDER BY NAME DESC,ID",
        "SELECT ID, NAME FROM T WHERE (NAME > ? )  ORDER BY NAME ASC,ID DESC"},
       1},
      {false,
       "KIND = 1",
       nullptr,
       1,
       "ID",
       "LIMIT 10",
       {"SELECT ID, NAME FROM T WHERE (KIND = 1 ) ORDER BY NAME ASC,ID LIMIT 10"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts.front());
    // Cleared for each case, since the comparison below expects this preparation's texts and
    // nothing from earlier ones.
    spy::Reset();
    SQLHSTMT statement = NewStatement(c.twoWay, false);
    ASSERT_EQ(VORAXPrepare(&statement, "SELECT ID, NAME FROM T", c.where, c.equality, "NAME", nullptr, c.direction,
                           c.orderBy, c.trailer),
              VORAX_SUCCESS)
        << Diagnostic(SQL_HANDLE_STMT, statement);
    EXPECT_EQ(spy::PreparedTexts(), c.texts);
    // The one-way case expects 0, so the start value has to be something else to prove that the
    // call wrote it.
    int32_t keyNumber = -1;
    EXPECT_EQ(VORAXGetSearchFieldNum(&statement, &keyNumber), VORAX_SUCCESS);
    EXPECT_EQ(keyNumber, c.keyNumber);
  }
}

// Execution keeps the key's marker but adds OR 1 = 1, which makes the condition true for every
// row, even one whose key is NULL. Locating then has to put the keyed text back.
TEST_P(TwoWayCases, ExecutionRunsTheWholeResultAndLocatingTheKeyedText) {
  CreateNumbers();
  SQLHSTMT statement = PrepareTwoWay("SELECT id, name FROM nums", nullptr, nullptr, "id", 1, nullptr);
  // Reset after the preparation, so the list holds only what execution and locating prepare
  // themselves: one text each, with no second preparation of the reverse side.
  spy::Reset();
  ASSERT_EQ(VORAXExecute(&statement), VORAX_SUCCESS) << Diagnostic(SQL_HANDLE_STMT, statement);
  EXPECT_EQ(WalkInts(statement, *row_, 1, SQL_FETCH_NEXT), (std::vector<int32_t>{10, 20, 50, 70}));
  // VORAX_CLOSE_KEEP ends the cursor but keeps the preparation, so the locate below needs no new
  // VORAXPrepare.
  ASSERT_EQ(VORAXCloseCursor(&statement, VORAX_CLOSE_KEEP), VORAX_SUCCESS);
  ASSERT_EQ(LocateInt(statement, 50), VORAX_SUCCESS);
  EXPECT_EQ(spy::PreparedTexts(),
            (std::vector<std::string>{"SELECT id, name FROM nums WHERE id >= ? OR 1 = 1  ORDER BY id ASC",
                                      "SELECT id, name FROM nums WHERE id >= ?  ORDER BY id ASC"}));
}

TEST_P(TwoWayCases, AnIntegerKeyIsWalkedAcrossTheSeamBothWays) {
  CreateNumbers();
  SQLHSTMT statement = PrepareTwoWay("SELECT id, name FROM nums", nullptr, nullptr, "id", 1, nullptr);
  ASSERT_EQ(LocateInt(statement, 50), VORAX_SUCCESS) << Diagnostic(SQL_HANDLE_STMT, statement);
  EXPECT_EQ(row_->Int(1), 50);
  EXPECT_EQ(row_->Text(2), "fifty");
  // Key 50 puts 50 and 70 on the forward cursor, 20 and 10 on the reverse one. The first PRIOR
  // crosses the seam and the second NEXT crosses back. Running off an end does not move the
  // position: after the miss at 10, NEXT gives 20 and not 10 again, and after the miss at 70,
  // PRIOR gives 50. ABSOLUTE with offset 0 succeeds and leaves 50 in place.
  Walk(statement, *row_,
       {
           {SQL_FETCH_PRIOR, VORAX_SUCCESS, 20, 0, 0},
           {SQL_FETCH_PRIOR, VORAX_SUCCESS, 10, 0, 0},
           {SQL_FETCH_PRIOR, VORAX_NO_DATA, 10, 1, 0},
           {SQL_FETCH_NEXT, VORAX_SUCCESS, 20, 0, 0},
           {SQL_FETCH_NEXT, VORAX_SUCCESS, 50, 0, 0},
           {SQL_FETCH_NEXT, VORAX_SUCCESS, 70, 0, 0},
           {SQL_FETCH_NEXT, VORAX_NO_DATA, 70, 0, 1},
           {SQL_FETCH_PRIOR, VORAX_SUCCESS, 50, 0, 0},
           {SQL_FETCH_ABSOLUTE, VORAX_SUCCESS, 50, 0, 0},
       });

  // A key past every row finds none; stepping back reaches the last row before it.
  EXPECT_EQ(LocateInt(statement, 80), VORAX_NO_DATA);
  // No id is >= 80, so the forward side is empty, while the reverse side holds 70, 50, 20, 10 and
  // starts with 70.
  Walk(statement, *row_, {{SQL_FETCH_PRIOR, VORAX_SUCCESS, 70, 0, 0}});
  // A key before every row shows the first one, with nothing before it.
  EXPECT_EQ(LocateInt(statement, 5), VORAX_SUCCESS);
  // The locate already shows 10, the first id >= 5, and the reverse side is empty. The failed
  // PRIOR leaves the position on 10, so NEXT moves to 20.
  Walk(statement, *row_, {{SQL_FETCH_PRIOR, VORAX_NO_DATA, 10, 1, 0}, {SQL_FETCH_NEXT, VORAX_SUCCESS, 20, 0, 0}});
  // A NULL key compares true with nothing.
  EXPECT_EQ(VORAXLocate(&statement, nullptr, SQL_NULL_DATA), VORAX_NO_DATA);
}

TEST_P(TwoWayCases, FirstAndLastEndTheNavigation) {
  CreateNumbers();
  SQLHSTMT statement = PrepareTwoWay("SELECT id, name FROM nums", nullptr, nullptr, "id", 1, nullptr);
  ASSERT_EQ(LocateInt(statement, 50), VORAX_SUCCESS);
  // FIRST leaves the split at key 50 and lands on 10 with bof already set; the steps after it run
  // through the whole result in order.
  Walk(statement, *row_,
       {
           {SQL_FETCH_FIRST, VORAX_SUCCESS, 10, 1, 0},
           {SQL_FETCH_PRIOR, VORAX_NO_DATA, 10, 1, 0},
           {SQL_FETCH_NEXT, VORAX_SUCCESS, 20, 0, 0},
           {SQL_FETCH_NEXT, VORAX_SUCCESS, 50, 0, 0},
       });
  ASSERT_EQ(LocateInt(statement, 20), VORAX_SUCCESS);
  Walk(statement, *row_,
       {
           {SQL_FETCH_LAST, VORAX_SUCCESS, 70, 0, 1},
           {SQL_FETCH_PRIOR, VORAX_SUCCESS, 50, 0, 0},
           {SQL_FETCH_PRIOR, VORAX_SUCCESS, 20, 0, 0},
       });
  // Key 20 alone would split the rows into three forward and one reverse, so a count of 4 shows
  // that LAST moved the statement to the whole result.
  int32_t rows = 0;
  EXPECT_EQ(VORAXRowCount(&statement, &rows), VORAX_SUCCESS);
  EXPECT_EQ(rows, 4);
}

TEST_P(TwoWayCases, RowCountAndCloseFollowTheCurrentCursor) {
  CreateNumbers();
  SQLHSTMT statement = PrepareTwoWay("SELECT id, name FROM nums", nullptr, nullptr, "id", 1, nullptr);
  // Only 70 is on the forward side, which gives the count of 1. The PRIOR below makes the reverse
  // cursor current, and that one holds 50, 20 and 10, hence 3.
  ASSERT_EQ(LocateInt(statement, 70), VORAX_SUCCESS);
  int32_t rows = 0;
  EXPECT_EQ(VORAXRowCount(&statement, &rows), VORAX_SUCCESS);
  EXPECT_EQ(rows, 1);
  ASSERT_EQ(VORAXFetch(&statement, SQL_FETCH_PRIOR, 0), VORAX_SUCCESS);
  EXPECT_EQ(VORAXRowCount(&statement, &rows), VORAX_SUCCESS);
  EXPECT_EQ(rows, 3);
  // Closed while the reverse cursor is the current one; the execution after it must still start at
  // 10 and reach all four rows.
  ASSERT_EQ(VORAXCloseCursor(&statement, VORAX_CLOSE_KEEP), VORAX_SUCCESS);
  ASSERT_EQ(VORAXExecute(&statement), VORAX_SUCCESS) << Diagnostic(SQL_HANDLE_STMT, statement);
  EXPECT_EQ(WalkInts(statement, *row_, 1, SQL_FETCH_NEXT), (std::vector<int32_t>{10, 20, 50, 70}));
}

TEST_P(TwoWayCases, ADescendingTextKeyStartsAtOrBelowTheKey) {
  CreateNumbers();
  SQLHSTMT statement = PrepareTwoWay("SELECT id, name FROM nums", nullptr, nullptr, "name", 2, nullptr);
  ASSERT_EQ(VORAXExecute(&statement), VORAX_SUCCESS);
  // twenty, ten, seventy, fifty
  EXPECT_EQ(WalkInts(statement, *row_, 1, SQL_FETCH_NEXT), (std::vector<int32_t>{20, 10, 70, 50}));
  ASSERT_EQ(VORAXCloseCursor(&statement, VORAX_CLOSE_KEEP), VORAX_SUCCESS);
  ASSERT_EQ(LocateText(statement, "t"), VORAX_SUCCESS);
  EXPECT_EQ(row_->Text(2), "seventy");
  // "ten" and "twenty" sort above "t", so the forward side begins at seventy. The reverse side
  // takes names > "t" in ascending order, which gives ten (10) and then twenty (20).
  Walk(statement, *row_,
       {
           {SQL_FETCH_PRIOR, VORAX_SUCCESS, 10, 0, 0},
           {SQL_FETCH_PRIOR, VORAX_SUCCESS, 20, 0, 0},
           {SQL_FETCH_PRIOR, VORAX_NO_DATA, 20, 1, 0},
       });
}

// Each key falls after row 1 and at or before row 2: 0 lies between -5 and 7, "b" between alma and
// barack, and the timestamp equals row 2's. Locating must therefore skip row 1, and one PRIOR must
// bring it back.
TEST_P(TwoWayCases, EveryKeyTypeOfTheKeyTableLocates) {
  Run("CREATE TABLE keyed (id " + Type(ColumnKind::Integer) + ", i " + Type(ColumnKind::Integer) + ", s " +
      Type(ColumnKind::SmallInt) + ", d " + Type(ColumnKind::Double) + ", r " + Type(ColumnKind::Real) + ", v " +
      Type(ColumnKind::VarChar, 20) + ", t " + Type(ColumnKind::Timestamp) + ")");
  Run("INSERT INTO keyed VALUES (1, -5, -5, -5.5, -5.5, 'alma', '1999-12-31 23:59:59')");
  Run("INSERT INTO keyed VALUES (2, 7, 7, 7.25, 7.25, 'barack', '2024-02-29 12:00:00')");
  Run("INSERT INTO keyed VALUES (3, 9, 9, 9.75, 9.75, 'citrom', '2030-01-01 00:00:00')");

  const int32_t i = 0;
  const int16_t s = 0;
  const double d = 0.0;
  const float r = 0.0f;
  const char v[] = "b";
  // The caller builds a timestamp key as the 16-byte structure in a buffer of its element size.
  unsigned char t[23] = {};
  const SQL_TIMESTAMP_STRUCT noon{2024, 2, 29, 12, 0, 0, 0};
  // Fills the first 16 bytes and leaves the rest zero; the length passed with this key is still
  // the buffer's full 23.
  std::memcpy(t, &noon, sizeof noon);
  struct Case {
    const char* column;
    const void* key;
    int32_t length;
    int32_t located;  // the id of the first row at or after the key
  };
  for (const Case& c : {Case{"i", &i, 4, 2}, Case{"s", &s, 2, 2}, Case{"d", &d, 8, 2}, Case{"r", &r, 4, 2},
                        Case{"v", v, 1, 2}, Case{"t", t, 23, 2}}) {
    SCOPED_TRACE(c.column);
    // Only id is selected, so this also covers searching on a column that is not among the fetched
    // ones.
    SQLHSTMT statement = PrepareTwoWay("SELECT id FROM keyed", nullptr, nullptr, c.column, 1, nullptr);
    ASSERT_EQ(VORAXLocate(&statement, c.key, c.length), VORAX_SUCCESS) << Diagnostic(SQL_HANDLE_STMT, statement);
    EXPECT_EQ(row_->Int(1), c.located);
    Walk(statement, *row_, {{SQL_FETCH_PRIOR, VORAX_SUCCESS, 1, 0, 0}, {SQL_FETCH_NEXT, VORAX_SUCCESS, 2, 0, 0}});
  }
}

// NULL keys, texts that sort after the descending boundary under a Hungarian collation, and
// values beyond the numeric and date boundaries all belong to the result.
TEST_P(TwoWayCases, EveryRowIsReachedFromTheStartOfTheOrder) {
  const std::string text = Type(ColumnKind::VarChar, 20);
  // A source that names no Hungarian collation runs the same rows under the column's default one.
  const std::string collated =
      source_->HungarianCollation().empty() ? text : text + " COLLATE " + source_->HungarianCollation();
  Run("CREATE TABLE edges (id " + Type(ColumnKind::Integer) + ", name " + collated + ", amount " +
      Type(ColumnKind::Double) + ", stamp " + Type(ColumnKind::Timestamp) + ")");
  Run("INSERT INTO edges VALUES (1, 'Anna', -1.79E308, '1700-01-01 00:00:00')");
  Run("INSERT INTO edges VALUES (2, 'zzzzzzzzzzzzzzzzzzzz', 0, '2000-01-01 00:00:00')");
  Run("INSERT INTO edges VALUES (3, 'Zsolt', 1.79E308, '2000-01-02 00:00:00')");
  Run("INSERT INTO edges VALUES (4, NULL, NULL, NULL)");
  struct Case {
    const char* column;
    int16_t direction;
  };
  for (const Case& c : {Case{"name", 2}, Case{"name", 1}, Case{"amount", 1}, Case{"amount", 2}, Case{"stamp", 1}}) {
    SCOPED_TRACE(std::string(c.column) + " " + std::to_string(c.direction));
    SQLHSTMT statement = PrepareTwoWay("SELECT id FROM edges", nullptr, nullptr, c.column, c.direction, nullptr);
    ASSERT_EQ(VORAXExecute(&statement), VORAX_SUCCESS) << Diagnostic(SQL_HANDLE_STMT, statement);
    // The order is taken from the walk instead of being written out, because databases differ on
    // whether NULLs sort first or last. FIRST and LAST are then compared with the ends of this
    // list.
    const std::vector<int32_t> forward = WalkInts(statement, *row_, 1, SQL_FETCH_NEXT);
    EXPECT_EQ(forward.size(), 4u);
    ASSERT_EQ(VORAXFetch(&statement, SQL_FETCH_FIRST, 0), VORAX_SUCCESS);
    const int32_t first = row_->Int(1);
    ASSERT_EQ(VORAXFetch(&statement, SQL_FETCH_LAST, 0), VORAX_SUCCESS);
    const int32_t last = row_->Int(1);
    // front() and back() are undefined on an empty vector, so this check has to stop the test
    // before them.
    ASSERT_FALSE(forward.empty());
    EXPECT_EQ(first, forward.front());
    EXPECT_EQ(last, forward.back());
    // From a located row FIRST and LAST reach the ends of the whole result too.
    ASSERT_EQ(VORAXCloseCursor(&statement, VORAX_CLOSE_KEEP), VORAX_SUCCESS);
    // A NULL key finds no row, so LAST and FIRST have to reach the ends without a current row to
    // start from.
    VORAXLocate(&statement, nullptr, SQL_NULL_DATA);
    ASSERT_EQ(VORAXFetch(&statement, SQL_FETCH_LAST, 0), VORAX_SUCCESS);
    EXPECT_EQ(row_->Int(1), last);
    ASSERT_EQ(VORAXFetch(&statement, SQL_FETCH_FIRST, 0), VORAX_SUCCESS);
    EXPECT_EQ(row_->Int(1), first);
  }
}

// Three rows share the name B, so only the extra sort column decides their order, and the reverse
// text must flip it too. In the third case the forward order is 1, 4, 3, 2, 5; from C the walk
// back has to give 5, 2, 3, 4, 1. Its lower-case desc must be recognised as well.
TEST_P(TwoWayCases, EqualKeysComeBackInTheReverseOfTheForwardOrder) {
  Run("CREATE TABLE same (id " + Type(ColumnKind::Integer) + ", name " + Type(ColumnKind::VarChar, 10) + ")");
  for (const char* values : {"(1, 'A')", "(2, 'B')", "(3, 'B')", "(4, 'B')", "(5, 'C')"}) {
    Run(std::string("INSERT INTO same VALUES ") + values);
  }
  struct Case {
    int16_t direction;
    const char* orderBy;
    // The name of the last row in forward order, so that walking back from it covers the whole
    // result.
    const char* locate;
    std::vector<int32_t> forward;  // the whole result in order
  };
  for (const Case& c : {Case{1, "id", "C", {1, 2, 3, 4, 5}}, Case{2, "id DESC", "A", {5, 4, 3, 2, 1}},
                        Case{1, "id desc", "C", {1, 4, 3, 2, 5}}}) {
    SCOPED_TRACE(c.orderBy);
    SQLHSTMT statement = PrepareTwoWay("SELECT id, name FROM same", nullptr, nullptr, "name", c.direction, c.orderBy);
    ASSERT_EQ(VORAXExecute(&statement), VORAX_SUCCESS);
    EXPECT_EQ(WalkInts(statement, *row_, 1, SQL_FETCH_NEXT), c.forward);
    ASSERT_EQ(VORAXCloseCursor(&statement, VORAX_CLOSE_KEEP), VORAX_SUCCESS);
    ASSERT_EQ(LocateText(statement, c.locate), VORAX_SUCCESS);
    // Locating has already fetched its row and the PRIOR walk starts one before it, so the located
    // id is put in front by hand.
    std::vector<int32_t> backwards{row_->Int(1)};
    const std::vector<int32_t> before = WalkInts(statement, *row_, 1, SQL_FETCH_PRIOR);
    backwards.insert(backwards.end(), before.begin(), before.end());
    EXPECT_EQ(backwards, std::vector<int32_t>(c.forward.rbegin(), c.forward.rend()));
  }
}

TEST_P(TwoWayCases, TheLibraryOwnsTheKeyAndTheCallerTheOtherParameters) {
  CreateNumbers();
  SQLHSTMT statement = PrepareTwoWay("SELECT id, name FROM nums", "kind = ?", "id", "name", 1, nullptr);
  // The markers are numbered kind 1, id 2, name 3. The third belongs to the library, which is why
  // binding it below is refused while 1 and 2 are accepted.
  int32_t keyNumber = 0;
  ASSERT_EQ(VORAXGetSearchFieldNum(&statement, &keyNumber), VORAX_SUCCESS);
  ASSERT_EQ(keyNumber, 3);
  auto value = std::make_unique<int32_t>(0);
  auto indicator = std::make_unique<int32_t>(4);
  EXPECT_EQ(VORAXBindParameter(&statement, 3, SQL_PARAM_INPUT, SQL_C_LONG, SQL_INTEGER, 0, 0, value.get(), 4,
                               indicator.get(), 1),
            VORAX_ERR_KEY_PARAMETER);
  // The statement reads bound values through these pointers at each locate, so the buffers must
  // stay alive, and changing *kind later takes effect without binding again.
  auto kind = std::make_unique<int32_t>(2);
  auto kindIndicator = std::make_unique<int32_t>(4);
  auto equal = std::make_unique<int32_t>(50);
  auto equalIndicator = std::make_unique<int32_t>(4);
  ASSERT_EQ(VORAXBindParameter(&statement, 1, SQL_PARAM_INPUT, SQL_C_LONG, SQL_INTEGER, 0, 0, kind.get(), 4,
                               kindIndicator.get(), 1),
            VORAX_SUCCESS);
  ASSERT_EQ(VORAXBindParameter(&statement, 2, SQL_PARAM_INPUT, SQL_C_LONG, SQL_INTEGER, 0, 0, equal.get(), 4,
                               equalIndicator.get(), 0),
            VORAX_SUCCESS);
  // Kind 2 is twenty and seventy; "u" lies after both names, so only the equality row is ahead.
  ASSERT_EQ(LocateText(statement, "u"), VORAX_NO_DATA);
  *kind = 1;
  // With kind 2 the equality row 50 was filtered out, being of kind 1, and no name reached "u".
  // With kind 1 it passes, and the equality brings it forward although fifty sorts before "u".
  ASSERT_EQ(VORAXCloseCursor(&statement, VORAX_CLOSE_KEEP), VORAX_SUCCESS);
  ASSERT_EQ(LocateText(statement, "u"), VORAX_SUCCESS) << Diagnostic(SQL_HANDLE_STMT, statement);
  EXPECT_EQ(row_->Int(1), 50);
  // The reverse side holds the kind 1 names below "u" in descending order, ten and then fifty. It
  // does not leave out the equality row, so 50 is met a second time.
  Walk(statement, *row_, {{SQL_FETCH_PRIOR, VORAX_SUCCESS, 10, 0, 0}, {SQL_FETCH_PRIOR, VORAX_SUCCESS, 50, 0, 0}});

  // The statement kinds keep to their own exports.
  EXPECT_EQ(VORAXExecDirect(&statement, "SELECT id FROM nums"), VORAX_ERR_EXECDIRECT_TWO_WAY);
  SQLHSTMT oneWay = NewStatement();
  ASSERT_EQ(VORAXPrepare(&oneWay, "SELECT id FROM nums", nullptr, nullptr, nullptr, nullptr, 3, nullptr, nullptr),
            VORAX_SUCCESS);
  EXPECT_EQ(LocateInt(oneWay, 1), VORAX_ERR_LOCATE_ONE_WAY);
  EXPECT_EQ(VORAXGetSearchFieldNum(&oneWay, &keyNumber), VORAX_SUCCESS);
  EXPECT_EQ(keyNumber, 0);
  // Direction 3 was accepted for the one-way statement above, but a two-way one needs an order
  // that its reverse text can flip.
  SQLHSTMT unordered = NewStatement(true);
  EXPECT_EQ(VORAXPrepare(&unordered, "SELECT id FROM nums", nullptr, nullptr, "id", nullptr, 3, nullptr, nullptr),
            VORAX_ERR_INVALID_DIRECTION);
}

TEST_P(TwoWayCases, AFailedPreparationLeavesNothingBound) {
  CreateNumbers();
  Run("CREATE TABLE money (id " + Type(ColumnKind::Integer) + ", amount " + Type(ColumnKind::Unbufferable) + ")");
  // Starts from a statement that has prepared and located successfully, so the loop can show that
  // a failed preparation also discards the earlier one.
  SQLHSTMT statement = PrepareTwoWay("SELECT id, name FROM nums", nullptr, nullptr, "id", 1, nullptr);
  ASSERT_EQ(LocateInt(statement, 20), VORAX_SUCCESS);
  ASSERT_EQ(VORAXCloseCursor(&statement, VORAX_CLOSE_KEEP), VORAX_SUCCESS);

  struct Case {
    const char* selectFrom;
    const char* searchColumn;
    bool serverRefuses;  // the driver's diagnostics tell why
  };
  // A text the server refuses, and a key of a type the library cannot search on.
  for (const Case& c : {Case{"SELECT nothing FROM nums", "id", true}, Case{"SELECT id FROM money", "amount", false}}) {
    SCOPED_TRACE(c.selectFrom);
    EXPECT_EQ(VORAXPrepare(&statement, c.selectFrom, nullptr, nullptr, c.searchColumn, nullptr, 1, nullptr, nullptr),
              VORAX_ERROR);
    if (c.serverRefuses) {
      EXPECT_NE(Diagnostic(SQL_HANDLE_STMT, statement), "");
    }
    // All three calls must report that nothing is prepared; a success here would mean that the old
    // nums text was still in use.
    int16_t count = 0;
    EXPECT_EQ(VORAXNumResultCols(&statement, &count), VORAX_ERR_NOT_PREPARED);
    EXPECT_EQ(VORAXExecute(&statement), VORAX_ERR_NOT_PREPARED);
    EXPECT_EQ(LocateInt(statement, 20), VORAX_ERR_NOT_PREPARED);
  }
  // The same handle must be usable again after the failures, without allocating a new statement.
  ASSERT_EQ(VORAXPrepare(&statement, "SELECT id, name FROM nums", nullptr, nullptr, "id", nullptr, 1, nullptr, nullptr),
            VORAX_SUCCESS);
  TargetRow row(statement);
  ASSERT_EQ(LocateInt(statement, 20), VORAX_SUCCESS) << Diagnostic(SQL_HANDLE_STMT, statement);
  EXPECT_EQ(row.Int(1), 20);
}

TEST_P(TwoWayCases, EachSideReportsItsOwnDiagnostics) {
  CreateNumbers();
  // Only the rows before the key divide by zero.
  SQLHSTMT statement = PrepareTwoWay("SELECT id, 100 / (id - 20) AS q FROM nums", nullptr, nullptr, "id", 1, nullptr);
  // Id 20 makes the divisor zero and lies on the reverse side of key 50; the forward rows divide
  // by 30 and 50. The locate itself fails, before any PRIOR, so an error on the reverse side is
  // not put off until someone steps back.
  EXPECT_EQ(LocateInt(statement, 50), VORAX_ERROR);
  EXPECT_EQ(Diagnostic(SQL_HANDLE_STMT, statement), "");
  // The last argument selects the reverse side's diagnostics; 22012 is the SQLSTATE for division
  // by zero.
  EXPECT_EQ(Diagnostic(SQL_HANDLE_STMT, statement, true).substr(0, 5), "22012");

  SQLHSTMT insert = NewStatement(false, false);
  Run("CREATE UNIQUE INDEX nums_id ON nums (id)");
  EXPECT_EQ(VORAXExecDirect(&insert, "INSERT INTO nums VALUES (10, 'again', 1)"), VORAX_ERROR);
  // Class 23 is an integrity constraint violation. Only the class is compared, since drivers
  // differ in the three characters after it.
  EXPECT_EQ(Diagnostic(SQL_HANDLE_STMT, insert).substr(0, 2), "23");
}

}  // namespace odbc::testing
