// One-way statements on a real driver: result columns and their buffers, scrolling with the
// BOF/EOF rules, statement states, row counts, parameters, diagnostics, data sources and the
// statement registry.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "SharedCases.h"

namespace odbc::testing {

namespace {

// Reads VORAXBOF or VORAXEOF. The -1 shows up in the comparison if the export succeeds without
// writing the flag.
int32_t Flag(SQLHSTMT& statement, ResultCode (*read)(SQLHSTMT*, int32_t*)) {
  int32_t flag = -1;
  EXPECT_EQ(read(&statement, &flag), VORAX_SUCCESS);
  return flag;
}

}  // namespace

// The column types come from the data source, so the same three rows can be made on each driver.
void OneWayCases::CreateLetters() {
  Run("CREATE TABLE letters (id " + Type(ColumnKind::Integer) + ", name " + Type(ColumnKind::VarChar, 20) + ")");
  Run("INSERT INTO letters VALUES (1, 'A')");
  Run("INSERT INTO letters VALUES (2, 'B')");
  Run("INSERT INTO letters VALUES (3, 'C')");
}

// The sort column goes in as an argument of the preparation, not as part of the text. The
// statement comes back executed and unfetched, with its targets kept in row_ because later fetches
// write to them.
SQLHSTMT OneWayCases::SelectLetters() {
  SQLHSTMT statement = NewStatement();
  EXPECT_EQ(
      VORAXPrepare(&statement, "SELECT id, name FROM letters", nullptr, nullptr, nullptr, nullptr, 0, "id", nullptr),
      VORAX_SUCCESS)
      << Diagnostic(SQL_HANDLE_STMT, statement);
  row_ = std::make_unique<TargetRow>(statement);
  EXPECT_EQ(VORAXExecute(&statement), VORAX_SUCCESS) << Diagnostic(SQL_HANDLE_STMT, statement);
  return statement;
}

TEST_P(OneWayCases, ResultColumnsGetTheBufferTypesOfTheColumnTypeTable) {
  // Several SQL types may be right for one kind, since drivers can report the same column as
  // SQL_DOUBLE or SQL_FLOAT. The C type and the element size are fixed.
  struct Expected {
    ColumnKind kind;
    const char* column;
    const char* value;
    std::vector<int16_t> sqlTypes;
    int16_t cType;
    int32_t elementSize;
  };
  // The element size is the room the library asks for, not always the size of the value.
  // VARCHAR(40) needs 41 with the terminator, a REAL gets 8 for a 4-byte float, and a timestamp
  // gets 23 for a 16-byte structure.
  const std::vector<Expected> all = {
      {ColumnKind::Integer, "i", "7", {SQL_INTEGER}, SQL_C_LONG, 4},
      {ColumnKind::SmallInt, "s", "-3", {SQL_SMALLINT}, SQL_C_SHORT, 2},
      {ColumnKind::Double, "d", "2.5", {SQL_DOUBLE, SQL_FLOAT}, SQL_C_DOUBLE, 8},
      {ColumnKind::Real, "r", "1.25", {SQL_REAL}, SQL_C_FLOAT, 8},
      {ColumnKind::VarChar, "v", "'\xE1rv\xEDz'", {SQL_VARCHAR}, SQL_C_CHAR, 41},
      {ColumnKind::Timestamp, "t", "'2024-02-29 13:45:10'", {SQL_TYPE_TIMESTAMP}, SQL_C_TYPE_TIMESTAMP, 23},
  };
  std::vector<Expected> expected;
  std::string columns, values, names;
  // A kind for which the data source has no type name is left out of the table, the row and the
  // expectations alike. So expected[n] always describes result column n + 1.
  for (const Expected& e : all) {
    const std::string type = Type(e.kind, 40);
    if (type.empty()) continue;
    expected.push_back(e);
    // The separator is put in front of each item but the first, which keeps the lists right when
    // kinds are skipped: "i INT, s SMALLINT".
    columns += std::string(columns.empty() ? "" : ", ") + e.column + " " + type;
    values += std::string(values.empty() ? "" : ", ") + e.value;
    names += std::string(names.empty() ? "" : ", ") + e.column;
  }
  Run("CREATE TABLE kinds (" + columns + ")");
  Run("INSERT INTO kinds VALUES (" + values + ")");
  SQLHSTMT statement = NewStatement();
  ASSERT_EQ(VORAXExecDirect(&statement, ("SELECT " + names + " FROM kinds").c_str()), VORAX_SUCCESS)
      << Diagnostic(SQL_HANDLE_STMT, statement);

  int16_t count = 0;
  ASSERT_EQ(VORAXNumResultCols(&statement, &count), VORAX_SUCCESS);
  ASSERT_EQ(static_cast<std::size_t>(count), expected.size());
  // Every target has its own heap block of exactly the described size. The bound addresses stay
  // valid when the vectors grow, because only the owning pointers move.
  std::vector<std::unique_ptr<unsigned char[]>> targets;
  std::vector<std::unique_ptr<int32_t>> indicators;
  for (int16_t column = 1; column <= count; ++column) {
    const Expected& want = expected[static_cast<std::size_t>(column - 1)];
    SCOPED_TRACE(want.column);
    char name[255];
    int16_t nameLength = 0, sqlType = 0, digits = 0, nullable = 0;
    int32_t size = 0;
    ASSERT_EQ(VORAXDescribeCol(&statement, column, name, sizeof name, &nameLength, &sqlType, &size, &digits, &nullable),
              VORAX_SUCCESS);
    EXPECT_THAT(want.sqlTypes, ::testing::Contains(sqlType));
    EXPECT_EQ(size, want.elementSize);
    // The reported length counts the terminator: one letter gives 2.
    EXPECT_EQ(nameLength, 2);
    targets.push_back(std::make_unique<unsigned char[]>(static_cast<std::size_t>(size)));
    indicators.push_back(std::make_unique<int32_t>(0));
    // The checks come in a fixed order: type, length, then the pointers.
    const int16_t otherType = want.cType == SQL_C_CHAR ? SQL_C_LONG : SQL_C_CHAR;
    // Both pointers are null here as well, yet the type is what gets reported, which shows that it
    // is checked first.
    EXPECT_EQ(VORAXBindCol(&statement, column, otherType, nullptr, size, nullptr), VORAX_ERR_TYPE_MISMATCH);
    // The type is now right and the length is not. For the small column this passes 2 - 4 = -2,
    // which must also count as a mismatch.
    EXPECT_EQ(VORAXBindCol(&statement, column, want.cType, nullptr, size - 4, nullptr), VORAX_ERR_LENGTH_MISMATCH);
    // Either pointer alone being null is enough for a refusal; this call lacks the target and the
    // next one lacks the indicator.
    EXPECT_EQ(VORAXBindCol(&statement, column, want.cType, nullptr, size, indicators.back().get()),
              VORAX_ERR_NULL_TARGET);
    EXPECT_EQ(VORAXBindCol(&statement, column, want.cType, targets.back().get(), size, nullptr), VORAX_ERR_NULL_TARGET);
    // The only call with everything in place, and so the one whose targets the fetch below fills.
    EXPECT_EQ(VORAXBindCol(&statement, column, want.cType, targets.back().get(), size, indicators.back().get()),
              VORAX_SUCCESS);
  }
  // The nearest numbers outside the range: with six columns these are 0 and 7. ODBC uses column 0
  // for bookmarks, but here it is refused like any other.
  for (int16_t column : {int16_t{0}, static_cast<int16_t>(count + 1)}) {
    char name[10];
    int16_t nameLength = 0, sqlType = 0, digits = 0, nullable = 0;
    int32_t size = 0;
    EXPECT_EQ(VORAXDescribeCol(&statement, column, name, sizeof name, &nameLength, &sqlType, &size, &digits, &nullable),
              VORAX_ERR_NO_SUCH_COLUMN);
    EXPECT_EQ(VORAXBindCol(&statement, column, SQL_C_LONG, name, 4, &size), VORAX_ERR_NO_SUCH_COLUMN);
  }

  ASSERT_EQ(VORAXFetch(&statement, SQL_FETCH_NEXT, 0), VORAX_SUCCESS);
  // The targets are raw bytes, so the numbers and the timestamp are copied out into typed
  // variables instead of being read through a cast pointer.
  for (std::size_t n = 0; n < expected.size(); ++n) {
    SCOPED_TRACE(expected[n].column);
    const unsigned char* bytes = targets[n].get();
    switch (expected[n].kind) {
      case ColumnKind::Integer: {
        int32_t i;
        std::memcpy(&i, bytes, 4);
        EXPECT_EQ(i, 7);
        break;
      }
      case ColumnKind::SmallInt: {
        int16_t s;
        std::memcpy(&s, bytes, 2);
        EXPECT_EQ(s, -3);
        break;
      }
      case ColumnKind::Double: {
        double d;
        std::memcpy(&d, bytes, 8);
        EXPECT_DOUBLE_EQ(d, 2.5);
        break;
      }
      case ColumnKind::Real: {
        float r;
        // Only the first four of the eight bytes hold the value.
        std::memcpy(&r, bytes, 4);
        EXPECT_FLOAT_EQ(r, 1.25f);
        break;
      }
      case ColumnKind::VarChar:
        // The comparison needs the terminator to be in the target, while the indicator leaves it
        // out and says 5. The two bytes above 0x7F must arrive unchanged.
        EXPECT_STREQ(reinterpret_cast<const char*>(bytes), "\xE1rv\xEDz");
        EXPECT_EQ(*indicators[n], 5);
        break;
      case ColumnKind::Timestamp: {
        SQL_TIMESTAMP_STRUCT t;
        std::memcpy(&t, bytes, sizeof t);
        EXPECT_EQ(t.year, 2024);
        EXPECT_EQ(t.month, 2);
        EXPECT_EQ(t.day, 29);
        EXPECT_EQ(t.hour, 13);
        EXPECT_EQ(t.minute, 45);
        EXPECT_EQ(t.second, 10);
        // The indicator gives the size of the timestamp structure, not the 23 bytes of the
        // element.
        EXPECT_EQ(*indicators[n], 16);
        break;
      }
      // No entry of the table above has this kind; it is listed so that the switch names them all.
      case ColumnKind::Unbufferable: break;
    }
  }
}

TEST_P(OneWayCases, ColumnsTheLibraryCannotBufferAreRefused) {
  Run("CREATE TABLE wide (n " + Type(ColumnKind::Unbufferable) + ", limit64000 " + Type(ColumnKind::VarChar, 64000) +
      ")");
  struct Case {
    const char* column;
    ResultCode result;
    int32_t elementSize;
  };
  // A declared length of 64000 is still accepted and takes 64001 bytes with its terminator. The
  // other column is refused for its type, whatever its size.
  for (const Case& c : {Case{"n", VORAX_ERR_UNSUPPORTED_TYPE, 0}, Case{"limit64000", VORAX_SUCCESS, 64001}}) {
    SCOPED_TRACE(c.column);
    const std::string select = std::string("SELECT ") + c.column + " FROM wide";
    SQLHSTMT direct = NewStatement();
    // Direct execution reports an unsupported column itself, unlike the preparation below.
    EXPECT_EQ(VORAXExecDirect(&direct, select.c_str()), c.result);

    // Preparation does not report it; the columns are then not there to describe.
    SQLHSTMT prepared = NewStatement();
    VORAXPrepare(&prepared, select.c_str(), nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr);
    int16_t count = -1;
    const ResultCode counted = VORAXNumResultCols(&prepared, &count);
    if (c.result == VORAX_SUCCESS) {
      EXPECT_EQ(counted, VORAX_SUCCESS);
      char name[20];
      int16_t nameLength = 0, sqlType = 0, digits = 0, nullable = 0;
      int32_t size = 0;
      ASSERT_EQ(VORAXDescribeCol(&prepared, 1, name, sizeof name, &nameLength, &sqlType, &size, &digits, &nullable),
                VORAX_SUCCESS);
      EXPECT_EQ(size, c.elementSize);
    } else {
      // The answer is an internal error and not VORAX_ERR_NOT_PREPARED: the statement counts as
      // prepared but has no usable columns.
      EXPECT_EQ(counted, VORAX_ERR_INTERNAL);
    }
  }
}

TEST_P(OneWayCases, LongColumnNamesAreDescribedWhole) {
  if (!source_->ReportsFullColumnNameLength()) GTEST_SKIP() << "the driver reports cut name lengths";
  // Sixty characters are too many for the 20-byte buffer below and fit easily into the 255-byte
  // one.
  const std::string longName(60, 'q');
  Run("CREATE TABLE names (" + longName + " " + Type(ColumnKind::Integer) + ")");
  SQLHSTMT statement = NewStatement();
  ASSERT_EQ(VORAXExecDirect(&statement, ("SELECT " + longName + " FROM names").c_str()), VORAX_SUCCESS);
  int16_t nameLength = 0, sqlType = 0, digits = 0, nullable = 0;
  int32_t size = 0;
  char shortBuffer[20];
  ASSERT_EQ(VORAXDescribeCol(&statement, 1, shortBuffer, sizeof shortBuffer, &nameLength, &sqlType, &size, &digits,
                             &nullable),
            VORAX_SUCCESS);
  // Twenty bytes hold 19 characters and the terminator. The call still returns success, so a
  // caller learns of the cut only from the length of 61, which is the whole name plus its
  // terminator.
  EXPECT_EQ(std::string(shortBuffer), longName.substr(0, 19));
  EXPECT_EQ(nameLength, 61);
  char wholeBuffer[255];
  ASSERT_EQ(VORAXDescribeCol(&statement, 1, wholeBuffer, sizeof wholeBuffer, &nameLength, &sqlType, &size, &digits,
                             &nullable),
            VORAX_SUCCESS);
  EXPECT_EQ(std::string(wholeBuffer), longName);
}

TEST_P(OneWayCases, EveryOrientationKeepsTheBofEofRules) {
  CreateLetters();
  SQLHSTMT statement = SelectLetters();
  // Each step starts from the position the one before it left, so steps cannot be moved or removed
  // without working out the later ones again.
  struct Step {
    int16_t orientation;
    int32_t offset;
    ResultCode result;
    int32_t id;  // what the targets hold afterwards
    int32_t bof;
    int32_t eof;
  };
  // FIRST and LAST set their flag when they succeed, but reaching the same row with NEXT or PRIOR
  // does not; there the flag comes only with the fetch that finds no row. Running off an end keeps
  // the position on the last row reached: after the NEXT that fails behind row 3, PRIOR gives 2
  // and not 3, and after the PRIOR that fails before row 1, NEXT gives 2.
  const std::vector<Step> steps = {
      {SQL_FETCH_FIRST, 0, VORAX_SUCCESS, 1, 1, 0},    {SQL_FETCH_NEXT, 0, VORAX_SUCCESS, 2, 0, 0},
      {SQL_FETCH_NEXT, 0, VORAX_SUCCESS, 3, 0, 0},     {SQL_FETCH_NEXT, 0, VORAX_NO_DATA, 3, 0, 1},
      {SQL_FETCH_PRIOR, 0, VORAX_SUCCESS, 2, 0, 0},    {SQL_FETCH_PRIOR, 0, VORAX_SUCCESS, 1, 0, 0},
      {SQL_FETCH_PRIOR, 0, VORAX_NO_DATA, 1, 1, 0},    {SQL_FETCH_NEXT, 0, VORAX_SUCCESS, 2, 0, 0},
      {SQL_FETCH_LAST, 0, VORAX_SUCCESS, 3, 0, 1},     {SQL_FETCH_ABSOLUTE, 2, VORAX_SUCCESS, 2, 0, 0},
      {SQL_FETCH_ABSOLUTE, 0, VORAX_NO_DATA, 2, 1, 1}, {SQL_FETCH_NEXT, 0, VORAX_SUCCESS, 2, 0, 0},
      {SQL_FETCH_ABSOLUTE, 5, VORAX_NO_DATA, 2, 0, 1}, {SQL_FETCH_PRIOR, 0, VORAX_SUCCESS, 2, 0, 0},
      {SQL_FETCH_RELATIVE, 1, VORAX_SUCCESS, 2, 0, 0},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    SCOPED_TRACE("step " + std::to_string(i + 1));
    EXPECT_EQ(VORAXFetch(&statement, step.orientation, step.offset), step.result)
        << Diagnostic(SQL_HANDLE_STMT, statement);
    // A fetch without data must leave the targets alone, so the id expected there is the one from
    // the last row copied.
    EXPECT_EQ(row_->Int(1), step.id);
    EXPECT_EQ(Flag(statement, VORAXBOF), step.bof);
    EXPECT_EQ(Flag(statement, VORAXEOF), step.eof);
  }
}

TEST_P(OneWayCases, AnEmptyResultSetsBothFlags) {
  CreateLetters();
  SQLHSTMT statement = NewStatement();
  // The condition is passed apart from the text. The ids are 1 to 3, so "id > 10" matches nothing.
  ASSERT_EQ(VORAXPrepare(&statement, "SELECT id, name FROM letters", "id > 10", nullptr, nullptr, nullptr, 0, nullptr,
                         nullptr),
            VORAX_SUCCESS);
  TargetRow row(statement);
  // One preparation and one set of targets serve both rounds, since an empty result has to look
  // the same from either end.
  for (int16_t orientation : {int16_t{SQL_FETCH_FIRST}, int16_t{SQL_FETCH_LAST}}) {
    ASSERT_EQ(VORAXExecute(&statement), VORAX_SUCCESS);
    EXPECT_EQ(VORAXFetch(&statement, orientation, 0), VORAX_NO_DATA);
    EXPECT_EQ(Flag(statement, VORAXBOF), 1);
    EXPECT_EQ(Flag(statement, VORAXEOF), 1);
    // Keeping the preparation is what lets the next round execute again without preparing.
    ASSERT_EQ(VORAXCloseCursor(&statement, VORAX_CLOSE_KEEP), VORAX_SUCCESS);
  }
}

TEST_P(OneWayCases, StatementStatesGuardTheExports) {
  CreateLetters();
  SQLHSTMT statement = NewStatement();
  int32_t flag = 0;
  int16_t count = 0;
  // On a new statement the answer depends on what the export needs: executing and counting columns
  // ask for a preparation, fetching asks for an execution.
  EXPECT_EQ(VORAXExecute(&statement), VORAX_ERR_NOT_PREPARED);
  EXPECT_EQ(VORAXNumResultCols(&statement, &count), VORAX_ERR_NOT_PREPARED);
  EXPECT_EQ(VORAXFetch(&statement, SQL_FETCH_NEXT, 0), VORAX_ERR_NOT_EXECUTED);

  ASSERT_EQ(
      VORAXPrepare(&statement, "SELECT id, name FROM letters", nullptr, nullptr, nullptr, nullptr, 0, "id", nullptr),
      VORAX_SUCCESS);
  TargetRow row(statement);
  // Prepared and with targets attached, the statement still has no cursor, so fetching, both flags
  // and closing are all refused.
  EXPECT_EQ(VORAXFetch(&statement, SQL_FETCH_NEXT, 0), VORAX_ERR_NOT_EXECUTED);
  EXPECT_EQ(VORAXEOF(&statement, &flag), VORAX_ERR_NOT_EXECUTED);
  EXPECT_EQ(VORAXBOF(&statement, &flag), VORAX_ERR_NOT_EXECUTED);
  EXPECT_EQ(VORAXCloseCursor(&statement, VORAX_CLOSE_KEEP), VORAX_ERR_NOT_EXECUTED);

  // Keeping: executed and fetched again at once, into the same targets.
  ASSERT_EQ(VORAXExecute(&statement), VORAX_SUCCESS);
  // Moving to the last row first makes the check after the second execution count: a NEXT that
  // gives row 1 can only come from a new cursor.
  ASSERT_EQ(VORAXFetch(&statement, SQL_FETCH_LAST, 0), VORAX_SUCCESS);
  EXPECT_EQ(row.Int(1), 3);
  ASSERT_EQ(VORAXCloseCursor(&statement, VORAX_CLOSE_KEEP), VORAX_SUCCESS);
  ASSERT_EQ(VORAXExecute(&statement), VORAX_SUCCESS);
  ASSERT_EQ(VORAXFetch(&statement, SQL_FETCH_NEXT, 0), VORAX_SUCCESS);
  EXPECT_EQ(row.Int(1), 1);
  EXPECT_EQ(row.Text(2), "A");

  // Releasing: the statement needs preparing again.
  ASSERT_EQ(VORAXCloseCursor(&statement, VORAX_CLOSE_RELEASE), VORAX_SUCCESS);
  EXPECT_EQ(VORAXExecute(&statement), VORAX_ERR_NOT_PREPARED);
  EXPECT_EQ(VORAXNumResultCols(&statement, &count), VORAX_ERR_NOT_PREPARED);

  // A statement run directly was never prepared, so even mode 1 releases it.
  SQLHSTMT direct = NewStatement();
  ASSERT_EQ(VORAXExecDirect(&direct, "SELECT id FROM letters"), VORAX_SUCCESS);
  ASSERT_EQ(VORAXCloseCursor(&direct, VORAX_CLOSE_KEEP), VORAX_SUCCESS);
  EXPECT_EQ(VORAXExecute(&direct), VORAX_ERR_NOT_PREPARED);
}

TEST_P(OneWayCases, StatementsWithoutResultColumnsNeverCopyRows) {
  CreateLetters();
  SQLHSTMT update = NewStatement(false, false);
  // This result is no failure: the update has been carried out, and the row count below is 1. It
  // only says that there is nothing to fetch.
  ASSERT_EQ(VORAXExecDirect(&update, "UPDATE letters SET name = 'Z' WHERE id = 2"), VORAX_ERR_NO_RESULT_COLUMNS);
  int16_t count = -1;
  EXPECT_EQ(VORAXNumResultCols(&update, &count), VORAX_SUCCESS);
  EXPECT_EQ(count, 0);
  // Fetching without columns is an error of its own, not VORAX_NO_DATA, so a caller cannot take it
  // for an empty result.
  EXPECT_EQ(VORAXFetch(&update, SQL_FETCH_NEXT, 0), VORAX_ERR_INTERNAL);
  int32_t rows = 0;
  EXPECT_EQ(VORAXRowCount(&update, &rows), VORAX_SUCCESS);
  EXPECT_EQ(rows, 1);

  SQLHSTMT insert = NewStatement(false, false);
  ASSERT_EQ(VORAXPrepare(&insert, "INSERT INTO letters VALUES (4, 'D')", nullptr, nullptr, nullptr, nullptr, 0, nullptr,
                         nullptr),
            VORAX_SUCCESS);
  EXPECT_EQ(VORAXNumResultCols(&insert, &count), VORAX_SUCCESS);
  EXPECT_EQ(count, 0);
  // Executing a prepared statement without columns returns plain success, where direct execution
  // returned VORAX_ERR_NO_RESULT_COLUMNS.
  ASSERT_EQ(VORAXExecute(&insert), VORAX_SUCCESS);
  EXPECT_EQ(VORAXFetch(&insert, SQL_FETCH_NEXT, 0), VORAX_ERR_INTERNAL);
}

TEST_P(OneWayCases, ParametersAndRowCounts) {
  CreateLetters();
  SQLHSTMT insert = NewStatement(false, false);
  ASSERT_EQ(VORAXPrepare(&insert, "INSERT INTO letters (id, name) VALUES (?, ?)", nullptr, nullptr, nullptr, nullptr, 0,
                         nullptr, nullptr),
            VORAX_SUCCESS);
  int16_t markers = 0;
  EXPECT_EQ(VORAXNumParams(&insert, &markers), VORAX_SUCCESS);
  EXPECT_EQ(markers, 2);
  // Exactly four bytes each: ODBC's eight-byte lengths must never land here.
  auto id = std::make_unique<int32_t>(0);
  // The byte length of the id. It is set once and checked again after the inserts, so nothing may
  // write back to it.
  auto idIndicator = std::make_unique<int32_t>(4);
  // Twenty characters for the column and one byte for the terminator.
  auto name = std::make_unique<char[]>(21);
  auto nameIndicator = std::make_unique<int32_t>(0);
  ASSERT_EQ(
      VORAXBindParameter(&insert, 1, SQL_PARAM_INPUT, SQL_C_LONG, SQL_INTEGER, 0, 0, id.get(), 4, idIndicator.get(), 1),
      VORAX_SUCCESS);
  ASSERT_EQ(VORAXBindParameter(&insert, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 20, 0, name.get(), 21,
                               nameIndicator.get(), 1),
            VORAX_SUCCESS);
  struct Insert {
    int32_t id;
    const char* name;
    int32_t nameIndicator;  // the length, or NULL
  };
  // The parameters are bound once; each round only changes the bound memory, which is read at
  // execution. The third row stores NULL because of its indicator, and its empty text plays no
  // part.
  for (const Insert& value : {Insert{10, "ten", 3}, Insert{11, "eleven", 6}, Insert{12, "", SQL_NULL_DATA}}) {
    *id = value.id;
    std::strcpy(name.get(), value.name);
    *nameIndicator = value.nameIndicator;
    ASSERT_EQ(VORAXExecute(&insert), VORAX_SUCCESS) << Diagnostic(SQL_HANDLE_STMT, insert);
    int32_t rows = 0;
    EXPECT_EQ(VORAXRowCount(&insert, &rows), VORAX_SUCCESS);
    EXPECT_EQ(rows, 1);
  }
  EXPECT_EQ(*idIndicator, 4);

  SQLHSTMT select = NewStatement();
  // The condition leaves out the three letters, and sorting by id puts 10 first and 12, the row
  // with NULL, last.
  ASSERT_EQ(
      VORAXPrepare(&select, "SELECT id, name FROM letters", "id >= 10", nullptr, nullptr, nullptr, 0, "id", nullptr),
      VORAX_SUCCESS);
  TargetRow row(select);
  ASSERT_EQ(VORAXExecute(&select), VORAX_SUCCESS);
  ASSERT_EQ(VORAXFetch(&select, SQL_FETCH_NEXT, 0), VORAX_SUCCESS);
  EXPECT_EQ(row.Text(2), "ten");
  EXPECT_EQ(row.Indicator(2), 3);
  ASSERT_EQ(VORAXFetch(&select, SQL_FETCH_LAST, 0), VORAX_SUCCESS);
  EXPECT_EQ(row.Int(1), 12);
  EXPECT_TRUE(row.IsNull(2));

  SQLHSTMT remove = NewStatement(false, false);
  ASSERT_EQ(VORAXExecDirect(&remove, "DELETE FROM letters WHERE id >= 10"), VORAX_ERR_NO_RESULT_COLUMNS);
  int32_t removed = 0;
  EXPECT_EQ(VORAXRowCount(&remove, &removed), VORAX_SUCCESS);
  // Ids 10, 11 and 12; the three letters stay.
  EXPECT_EQ(removed, 3);
}

TEST_P(OneWayCases, ColumnsWithoutTargetsAreLeftAlone) {
  CreateLetters();
  SQLHSTMT statement = NewStatement();
  ASSERT_EQ(VORAXExecDirect(&statement, "SELECT id, name FROM letters ORDER BY id"), VORAX_SUCCESS);
  auto name = std::make_unique<char[]>(21);
  auto indicator = std::make_unique<int32_t>(0);
  // Only the second column gets a target. The fetch has to pass over the first one and still put
  // the second value in the right place.
  ASSERT_EQ(VORAXBindCol(&statement, 2, SQL_C_CHAR, name.get(), 21, indicator.get()), VORAX_SUCCESS);
  ASSERT_EQ(VORAXFetch(&statement, SQL_FETCH_NEXT, 0), VORAX_SUCCESS);
  EXPECT_STREQ(name.get(), "A");
  EXPECT_EQ(*indicator, 1);
}

TEST_P(OneWayCases, TheRowArraySizeStaysOne) {
  CreateLetters();
  SQLHSTMT statement = NewStatement();
  // The value 10 is accepted but not applied: reading the attribute back gives 1.
  EXPECT_EQ(VORAXSetStatementParameters(&statement, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(10), 0),
            VORAX_SUCCESS);
  // ODBC reads this attribute as an SQLULEN; the caller's field is 32 bits.
  auto size = std::make_unique<int32_t>(0);
  EXPECT_EQ(VORAXGetStatementParameters(&statement, SQL_ATTR_ROW_ARRAY_SIZE, size.get(), 0, nullptr), VORAX_SUCCESS);
  EXPECT_EQ(*size, 1);
  ASSERT_EQ(VORAXExecDirect(&statement, "SELECT id FROM letters"), VORAX_SUCCESS);
  // Once the statement has been executed the same request is refused openly instead of being
  // accepted without effect.
  EXPECT_EQ(VORAXSetStatementParameters(&statement, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(10), 0),
            VORAX_ERR_ROWSET_AFTER_EXECUTE);
}

TEST_P(OneWayCases, DiagnosticsOfAFailedStatement) {
  SQLHSTMT prepared = NewStatement();
  EXPECT_EQ(
      VORAXPrepare(&prepared, "SELECT nothing FROM nowhere", nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr),
      VORAX_ERROR);
  EXPECT_NE(Diagnostic(SQL_HANDLE_STMT, prepared), "");

  SQLHSTMT statement = NewStatement();
  EXPECT_EQ(VORAXExecDirect(&statement, "SELECT nothing FROM nowhere"), VORAX_ERROR);
  char state[6] = {};
  char message[512] = {};
  int32_t native = 0;
  int16_t length = 0;
  ASSERT_EQ(VORAXGetDiagRec(SQL_HANDLE_STMT, &statement, 1, state, &native, message, sizeof message, &length),
            VORAX_SUCCESS);
  // An SQLSTATE has five characters, and the sixth byte of the array is for the terminator.
  EXPECT_EQ(std::strlen(state), 5u);
  EXPECT_GT(length, 0);
  int16_t record = 1;
  // Counts up to the first record number that does not exist. The bound of 50 ends the loop even
  // if the export kept answering with the same record.
  while (VORAXGetDiagRec(SQL_HANDLE_STMT, &statement, record, state, &native, message, sizeof message, &length) ==
             VORAX_SUCCESS &&
         record < 50) {
    ++record;
  }
  EXPECT_EQ(VORAXGetDiagRec(SQL_HANDLE_STMT, &statement, record, state, &native, message, sizeof message, &length),
            VORAX_NO_DATA);

  // The statement is one-way, and for it this export reports an invalid handle, although
  // VORAXGetDiagRec has just found records on it.
  EXPECT_EQ(VORAXGetDiag2Rec(SQL_HANDLE_STMT, &statement, 1, state, &native, message, sizeof message, &length),
            VORAX_INVALID_HANDLE);
  for (int16_t handleType : {int16_t{SQL_HANDLE_ENV}, int16_t{SQL_HANDLE_DBC}}) {
    // With an environment or connection type the statement handle is looked up as such and not
    // found.
    EXPECT_EQ(VORAXGetDiag2Rec(handleType, &statement, 1, state, &native, message, sizeof message, &length),
              VORAX_ERR_NO_SUCH_STATEMENT);
  }
}

TEST_P(OneWayCases, HandlesTheLibraryDidNotCreateAreRefused) {
  // The address is valid and not null but belongs to no statement. The refusal must come from
  // looking the handle up, before anything treats the memory as a statement.
  int notAStatement = 0;
  SQLHSTMT foreign = &notAStatement;
  int16_t count = 0;
  int32_t value = 0;
  char text[16] = {};
  SQLPOINTER pointer = nullptr;
  // The calls are only stored here and run in the loop below. An export that takes a statement
  // handle belongs in this list, and its place in it is the number shown on a failure.
  const std::vector<std::function<ResultCode()>> exports = {
      [&] { return VORAXGetTables(&foreign, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0); },
      [&] { return VORAXPrepare(&foreign, "SELECT 1", nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr); },
      [&] { return VORAXExecute(&foreign); },
      [&] { return VORAXExecDirect(&foreign, "SELECT 1"); },
      [&] { return VORAXCloseCursor(&foreign, 1); },
      [&] { return VORAXSetStatementParameters(&foreign, SQL_ATTR_CURSOR_TYPE, nullptr, 0); },
      [&] { return VORAXGetStatementParameters(&foreign, SQL_ATTR_CURSOR_TYPE, &value, 0, nullptr); },
      [&] { return VORAXNumResultCols(&foreign, &count); },
      [&] { return VORAXDescribeCol(&foreign, 1, text, 16, &count, &count, &value, &count, &count); },
      [&] { return VORAXBindCol(&foreign, 1, SQL_C_LONG, &value, 4, &value); },
      [&] { return VORAXFetch(&foreign, SQL_FETCH_NEXT, 0); },
      [&] { return VORAXDescribeParam(&foreign, 1, &count, reinterpret_cast<uint32_t*>(&value), &count, &count); },
      [&] { return VORAXNumParams(&foreign, &count); },
      [&] { return VORAXBindParameter(&foreign, 1, 1, SQL_C_LONG, SQL_INTEGER, 0, 0, &value, 4, &value, 1); },
      [&] { return VORAXLocate(&foreign, &value, 4); },
      [&] { return VORAXEOF(&foreign, &value); },
      [&] { return VORAXBOF(&foreign, &value); },
      [&] { return VORAXGetSearchFieldNum(&foreign, &value); },
      [&] { return VORAXRowCount(&foreign, &value); },
      [&] { return VORAXParamData(&foreign, &pointer); },
      [&] { return VORAXFreeStatement(foreign); },
  };
  for (std::size_t i = 0; i < exports.size(); ++i) {
    EXPECT_EQ(exports[i](), VORAX_ERR_NO_SUCH_STATEMENT) << "export " << i;
  }

  // The value of a freed handle is unchanged in the caller's variable, so a second free has to be
  // caught by the registry.
  SQLHSTMT freed = SQL_NULL_HSTMT;
  ASSERT_EQ(VORAXCreateStatement(&connection_, &freed, 0), VORAX_SUCCESS);
  ASSERT_EQ(VORAXFreeStatement(freed), VORAX_SUCCESS);
  EXPECT_EQ(VORAXFreeStatement(freed), VORAX_ERR_NO_SUCH_STATEMENT);

  SQLHSTMT untouched = SQL_NULL_HSTMT;
  // The last argument is 0 for one-way and 1 for two-way. Any other value is refused, and the
  // caller's handle stays null.
  EXPECT_EQ(VORAXCreateStatement(&connection_, &untouched, 2), VORAX_ERROR);
  EXPECT_EQ(untouched, nullptr);
}

TEST_P(OneWayCases, DataSourcesAreListedAndCutNamesReported) {
  const std::string dsn = testDsn;
  char name[64];
  char description[256];
  bool found = false;
  // Starts with FIRST and goes on with NEXT until the listing answers anything but success. It
  // does not stop at the match, so the whole list is walked.
  for (ResultCode listed =
           VORAXGetDataSources(&environment_, SQL_FETCH_FIRST, name, sizeof name, description, sizeof description);
       listed == VORAX_SUCCESS; listed = VORAXGetDataSources(&environment_, SQL_FETCH_NEXT, name, sizeof name,
                                                             description, sizeof description)) {
    found = found || dsn == name;
  }
  EXPECT_TRUE(found);
  // A capacity equal to the name's length has no room for the terminator and must be reported as
  // cut; one byte more is enough. Both calls use FIRST, so the test data source has to be the
  // first one listed.
  const auto exact = static_cast<int16_t>(dsn.size());
  EXPECT_EQ(VORAXGetDataSources(&environment_, SQL_FETCH_FIRST, name, exact, description, sizeof description),
            VORAX_ERR_TEXT_TRUNCATED);
  EXPECT_EQ(VORAXGetDataSources(&environment_, SQL_FETCH_FIRST, name, static_cast<int16_t>(exact + 1), description,
                                sizeof description),
            VORAX_SUCCESS);
  EXPECT_EQ(name, dsn);
}

TEST_P(OneWayCases, ConnectionExports) {
  SQLHDBC second = SQL_NULL_HDBC;
  ASSERT_EQ(VORAXCreateConnection(&environment_, &second), VORAX_SUCCESS);
  const std::string text = ConnectionText();
  // Connecting reads the text and writes the completed string into the same buffer, so it needs a
  // writable copy with a terminator.
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  // A capacity below the completed string: it arrives cut to the capacity (drivers differ in
  // whether they call that a warning).
  int16_t capacity = 5;
  // The capacity limits only what is written back. The full text is still read, or the connection
  // could not succeed.
  const ResultCode connected = VORAXConnect(&second, buffer.data(), &capacity, nullptr);
  EXPECT_TRUE(connected == VORAX_SUCCESS_WITH_INFO || connected == VORAX_SUCCESS) << connected;
  EXPECT_LT(std::strlen(buffer.data()), 5u);
  // An open connection cannot be freed. It has to be disconnected first, and the failed attempt
  // must leave it usable for that.
  EXPECT_EQ(VORAXFreeConnection(second), VORAX_ERROR);
  EXPECT_EQ(VORAXDisconnect(second), VORAX_SUCCESS);
  EXPECT_EQ(VORAXFreeConnection(second), VORAX_SUCCESS);

  char dbms[64] = {};
  int16_t length = 0;
  EXPECT_EQ(VORAXGetInfo(&connection_, SQL_DBMS_NAME, dbms, sizeof dbms, &length), VORAX_SUCCESS);
  // This length leaves out the terminator, unlike the name length that VORAXDescribeCol gives.
  EXPECT_EQ(static_cast<std::size_t>(length), std::strlen(dbms));
  EXPECT_GT(length, 0);
  auto autocommit = std::make_unique<int32_t>(-1);
  EXPECT_EQ(VORAXGetConnectionParameters(&connection_, SQL_ATTR_AUTOCOMMIT, autocommit.get(), 0, nullptr),
            VORAX_SUCCESS);
  EXPECT_EQ(*autocommit, SQL_AUTOCOMMIT_ON);

  // Created while autocommit is still on, so the rollback below cannot take the table away with
  // the row.
  Run("CREATE TABLE ledger (n " + Type(ColumnKind::Integer) + ")");
  ASSERT_EQ(
      VORAXSetConnectionParameters(&connection_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF)),
      VORAX_SUCCESS);
  Run("INSERT INTO ledger VALUES (1)");
  // Undoes the row with 1. The row with 2 starts a new transaction, which is then committed
  // through the environment and so through all its connections.
  EXPECT_EQ(VORAXRollback(SQL_HANDLE_DBC, &connection_), VORAX_SUCCESS);
  Run("INSERT INTO ledger VALUES (2)");
  EXPECT_EQ(VORAXCommit(SQL_HANDLE_ENV, &environment_), VORAX_SUCCESS);
  // Back to the mode the connection started in, before the result is read.
  ASSERT_EQ(
      VORAXSetConnectionParameters(&connection_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON)),
      VORAX_SUCCESS);
  SQLHSTMT statement = NewStatement();
  ASSERT_EQ(VORAXExecDirect(&statement, "SELECT n FROM ledger"), VORAX_SUCCESS);
  TargetRow row(statement);
  // The single 2 proves both halves: 1 was rolled back and 2 was kept.
  EXPECT_EQ(WalkInts(statement, row, 1, SQL_FETCH_NEXT), std::vector<int32_t>{2});
}

TEST_P(OneWayCases, CatalogListingRunsAsAnExecutedStatement) {
  Run("CREATE TABLE listed (n " + Type(ColumnKind::Integer) + ")");
  SQLHSTMT statement = NewStatement();
  // An array and not a literal, because the export takes the name as a pointer to writable text.
  char table[] = "listed";
  // The listing leaves the statement executed, so columns can be counted and rows fetched without
  // a call to VORAXExecute.
  ASSERT_EQ(VORAXGetTables(&statement, nullptr, 0, nullptr, 0, table, SQL_NTS, nullptr, 0), VORAX_SUCCESS)
      << Diagnostic(SQL_HANDLE_STMT, statement);
  int16_t count = 0;
  ASSERT_EQ(VORAXNumResultCols(&statement, &count), VORAX_SUCCESS);
  ASSERT_GE(count, 3);
  TargetRow row(statement);
  ASSERT_EQ(VORAXFetch(&statement, SQL_FETCH_NEXT, 0), VORAX_SUCCESS);
  // In the ODBC table listing the third column is the table name, which is why at least three
  // columns are required above.
  EXPECT_EQ(row.Text(3), "listed");
  int32_t bof = -1;
  EXPECT_EQ(VORAXBOF(&statement, &bof), VORAX_SUCCESS);
  // The first row was reached with NEXT, which leaves the flag at 0; only FIRST would have set it.
  EXPECT_EQ(bof, 0);
}

}  // namespace odbc::testing
