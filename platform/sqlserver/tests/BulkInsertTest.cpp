// BULK INSERT ... WITH (DataFileType = 'native') through the path resolver.
#include <filesystem>

#include "StandInFixture.h"
#include "sqlserver/testing/NativeBulkWriter.h"

namespace sqlserver::testing {
namespace {

// Writes native data files field by field, loads them with BULK INSERT over an ODBC connection and
// compares the table with what was written. The fixture creates the Items table; Row and
// RowWithStamp append records for it to a NativeBulkWriter, which saves them under DataFile's host
// path, and BulkInsert names the same file by its Windows-form path. The cases cover full and
// empty values, damaged files, the ends of the datetime range, refused statements, defaults and
// NOT NULL columns.
class BulkInsertTest : public StandInTest {
 protected:
  void SetUp() override {
    // Connect and the two folder paths come from the base fixture, so its set-up runs first.
    StandInTest::SetUp();
    dbc_ = Connect("DATABASE=shop");
    // A native file carries no column names, so Row and RowWithStamp must write their fields in
    // exactly this order.
    Run(dbc_,
        "CREATE TABLE Items (ID int IDENTITY(1,1) NOT NULL, Code char(4) NOT NULL, Name varchar(20), "
        "Wide nvarchar(10), Qty smallint, Tiny tinyint, Big bigint, Price real, Weight float, "
        "Stamp datetime, Tag uniqueidentifier, Active bit, Note text, Num int)");
  }
  // The statement as the update program writes it: a Windows-form path, three lines joined.
  SQLRETURN BulkInsert(const std::string& file, std::string* state = nullptr, SQLINTEGER* native = nullptr) {
    // The folder and file are joined without a separator, so windowsFolder_ must end in one,
    // whereas DataFile adds its own.
    std::string sql = " BULK INSERT Items FROM '" + windowsFolder_ + file + "' WITH (DataFileType = 'native') ";
    SQLHSTMT s = NewStatement(dbc_);
    SQLRETURN rc = SQLExecDirect(s, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
    // The diagnostics belong to the statement, so both reads must come before SQLFreeHandle.
    if (state != nullptr) *state = StateOf(SQL_HANDLE_STMT, s);
    if (auto diagnostic = FirstDiagnostic(SQL_HANDLE_STMT, s); native != nullptr && diagnostic) {
      *native = diagnostic->nativeError;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, s);
    return rc;
  }
  // One full row; every nullable column gets its NULL marker when `nulls` is set.
  static void Row(NativeBulkWriter& w, std::int32_t fileId, const char* code, bool nulls) {
    w.Int(fileId, false).Chars(code);
    // Note is the exception: it gets an empty text, and reads back as one, not as NULL.
    if (nulls) {
      w.VariableNull()
          .VariableNull()
          .FixedNull()
          .FixedNull()
          .FixedNull()
          .FixedNull()
          .FixedNull()
          .FixedNull()
          .FixedNull()
          .FixedNull()
          .LongChars("")
          .FixedNull();
      return;
    }
    w.Chars("Cs\xf5r")  // Windows-1250 bytes of "Csőr"
        .WideChars("Árvíz")
        .SmallInt(-12, true)
        .TinyInt(200, true)
        .BigInt(9000000000LL, true)
        .Real(1.25f, true)
        .Float(-2.5, true)
        .DateTime(1999, 12, 31, 23, 59, 59, 997, true)
        .UniqueIdentifier("6F9619FF-8B86-D011-B42D-00C04FC964FF", true)
        .Bit(true, true)
        .LongChars("hossz\xfa")
        .Int(42, true);
  }
  // A row whose nullable datetime field holds raw days since 1900-01-01 and 1/300-second ticks.
  static void RowWithStamp(NativeBulkWriter& w, std::int32_t fileId, std::int32_t days, std::uint32_t ticks) {
    // The prefix gives the length of the value that follows: four bytes of days and four of ticks
    // make 8.
    std::string stamp(1, '\x08');
    for (std::uint32_t part : {static_cast<std::uint32_t>(days), ticks}) {
      // Lowest byte first. Day -53690 is 0xFFFF2E46 as unsigned and is written as 46 2E FF FF.
      for (int byte = 0; byte < 4; ++byte) stamp += static_cast<char>(part >> (8 * byte) & 0xFF);
    }
    w.Int(fileId, false).Chars("DT").VariableNull().VariableNull();
    // Qty, Tiny, Big, Price and Weight, the five fixed-length columns between Wide and Stamp.
    for (int i = 0; i < 5; ++i) w.FixedNull();
    w.Raw(stamp).FixedNull().FixedNull().LongChars("").FixedNull();
  }
  // The host path of a data file; the statements name it by its Windows-form path.
  std::string DataFile(const std::string& name) { return folder_ + "/" + name; }
  SQLHDBC dbc_ = SQL_NULL_HDBC;
};

// The file's IDs 500 and 501 are dropped and the rows are numbered 1 and 2, because the statement
// does not ask for KEEPIDENTITY.
TEST_F(BulkInsertTest, LoadsEveryTypeAndNullsAndNumbersTheIdentityItself) {
  NativeBulkWriter w;
  Row(w, 500, "A1", false);
  Row(w, 501, "B2", true);
  w.Save(DataFile("items.dat"));
  std::string state;
  ASSERT_EQ(SQL_SUCCESS, BulkInsert("items.dat", &state)) << state;
  auto rows = Query(dbc_, "SELECT * FROM Items ORDER BY ID");
  ASSERT_EQ(2u, rows.size());
  // Code is char(4), so "A1" comes back padded with two spaces, and the wide text comes back as
  // Windows-1250 bytes.
  EXPECT_EQ((std::vector<std::string>{"1", "A1  ", "Cs\xf5r", "\xc1rv\xedz", "-12", "200", "9000000000", "1.25", "-2.5",
                                      "1999-12-31 23:59:59.997", "6F9619FF-8B86-D011-B42D-00C04FC964FF", "1",
                                      "hossz\xfa", "42"}),
            rows[0]);
  EXPECT_EQ((std::vector<std::string>{"2", "B2  ", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL",
                                      "NULL", "NULL", "", "NULL"}),
            rows[1]);
}

// Each file starts with a good row, so an empty table afterwards shows that a failure also undoes
// the rows before it.
TEST_F(BulkInsertTest, DamagedFilesLoadNothing) {
  struct Case {
    const char* name;
    std::string bytes;
    SQLINTEGER native;
  };
  NativeBulkWriter good;
  Row(good, 1, "OK", false);
  NativeBulkWriter cut = good;
  Row(cut, 2, "CU", false);
  // An int takes four bytes, so losing three ends the file inside Num, the last field of the
  // second row.
  std::string cutBytes = cut.Bytes().substr(0, cut.Bytes().size() - 3);
  NativeBulkWriter tooLong = good;
  tooLong.Int(3, false).Chars("TOOLONG");
  NativeBulkWriter badLength = good;
  // The length 3 stands where Qty begins, and a smallint has two bytes.
  badLength.Int(4, false).Chars("BL").VariableNull().VariableNull().Raw(std::string("\x03", 1));
  // Days outside datetime's range, 1753-01-01 to 9999-12-31: 2^31 - 1 days after 1900 (with a
  // whole day of ticks too, which carries into the next day), the days just outside, and the
  // last day with a whole day of ticks.
  NativeBulkWriter beyondDates = good, carried = good, beforeRange = good, afterRange = good, pastTheLastDay = good;
  RowWithStamp(beyondDates, 5, 0x7FFFFFFF, 0);
  // 300 * 86400 = 25920000 ticks are one whole day, and 2^31 - 1 plus that day no longer fits a
  // 32-bit day count.
  RowWithStamp(carried, 6, 0x7FFFFFFF, 300u * 86400u);
  // Day -53691 is 1752-12-31, one day too early.
  RowWithStamp(beforeRange, 7, -53691, 0);
  // Day 2958464 would be 10000-01-01.
  RowWithStamp(afterRange, 8, 2958464, 0);
  // The day alone is valid, 9999-12-31; the ticks move it to 2958464.
  RowWithStamp(pastTheLastDay, 9, 2958463, 300u * 86400u);
  const Case cases[] = {
      {"cut.dat", cutBytes, 4832},
      {"toolong.dat", tooLong.Bytes(), 4863},
      {"badlength.dat", badLength.Bytes(), 4863},
      {"beyonddates.dat", beyondDates.Bytes(), 4863},
      {"carried.dat", carried.Bytes(), 4863},
      {"beforerange.dat", beforeRange.Bytes(), 4863},
      {"afterrange.dat", afterRange.Bytes(), 4863},
      {"pastthelastday.dat", pastTheLastDay.Bytes(), 4863},
  };
  for (const Case& c : cases) {
    NativeBulkWriter().Raw(c.bytes).Save(DataFile(c.name));
    std::string state;
    SQLINTEGER native = 0;
    EXPECT_EQ(SQL_ERROR, BulkInsert(c.name, &state, &native)) << c.name;
    EXPECT_EQ("42000", state.substr(0, 5)) << c.name << ": " << state;
    EXPECT_EQ(c.native, native) << c.name << ": " << state;
    // The cases share one table, so a row left behind by one would also fail those after it.
    EXPECT_TRUE(Query(dbc_, "SELECT ID FROM Items").empty()) << c.name;
  }
}

TEST_F(BulkInsertTest, DatetimeFieldsAtTheEndsOfTheRangeLoad) {
  NativeBulkWriter w;
  RowWithStamp(w, 1, -53690, 0);
  // The last tick of the last day, 25919999, is 299/300 of a second past 23:59:59, shown as .997.
  RowWithStamp(w, 2, 2958463, 300u * 86400u - 1);
  w.Save(DataFile("ends.dat"));
  std::string state;
  ASSERT_EQ(SQL_SUCCESS, BulkInsert("ends.dat", &state)) << state;
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"1753-01-01 00:00:00.000"}, {"9999-12-31 23:59:59.997"}}),
            Query(dbc_, "SELECT Stamp FROM Items ORDER BY ID"));
}

TEST_F(BulkInsertTest, MissingFilesTablesAndOtherFormatsAreRefused) {
  std::string state;
  EXPECT_EQ(SQL_ERROR, BulkInsert("nothing.dat", &state));
  EXPECT_NE(std::string::npos, state.find("Cannot bulk load. The file")) << state;
  NativeBulkWriter().Save(DataFile("empty.dat"));
  // Only a failure with some diagnostic is required of these, not a particular message.
  for (const char* sql :
       {"BULK INSERT Nowhere FROM 'x' WITH (DataFileType = 'native')",
        "BULK INSERT Items FROM 'x' WITH (DataFileType = 'char')",
        "BULK INSERT Items FROM 'x' WITH (DataFileType = 'native', KEEPIDENTITY)", "BULK INSERT Items FROM 'x'"}) {
    SQLHSTMT s = NewStatement(dbc_);
    EXPECT_EQ(SQL_ERROR, SQLExecDirect(s, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS)) << sql;
    EXPECT_NE("(no diagnostics)", StateOf(SQL_HANDLE_STMT, s)) << sql;
    SQLFreeHandle(SQL_HANDLE_STMT, s);
  }
  // An empty file loads no row and succeeds.
  EXPECT_EQ(SQL_SUCCESS, BulkInsert("empty.dat"));
}

TEST_F(BulkInsertTest, NullFieldsTakeTheColumnDefault) {
  Run(dbc_,
      "CREATE TABLE Defaults (Code varchar(4), Kind varchar(8) DEFAULT 'plain', Made datetime DEFAULT GETDATE())");
  NativeBulkWriter w;
  // Kind and Made hold NULL markers, so they should become 'plain' and the current time; the
  // second row gives both explicitly and must keep them.
  w.Chars("A").VariableNull().FixedNull();
  w.Chars("B").Chars("special").DateTime(2001, 1, 1, 0, 0, 0, 0, true);
  w.Save(DataFile("defaults.dat"));
  std::string sql = "BULK INSERT Defaults FROM '" + windowsFolder_ + "defaults.dat' WITH (DataFileType = 'native')";
  SQLHSTMT s = NewStatement(dbc_);
  ASSERT_EQ(SQL_SUCCESS, SQLExecDirect(s, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS))
      << StateOf(SQL_HANDLE_STMT, s);
  SQLLEN rows = 0;
  ASSERT_EQ(SQL_SUCCESS, SQLRowCount(s, &rows));
  EXPECT_EQ(2, rows);
  SQLFreeHandle(SQL_HANDLE_STMT, s);
  // GETDATE() has no fixed value to compare, so Made is reduced to a flag: 1 for the default, 0
  // for the 2001 date from the file.
  EXPECT_EQ(
      (std::vector<std::vector<std::string>>{{"A", "plain", "1"}, {"B", "special", "0"}}),
      Query(
          dbc_,
          "SELECT Code, Kind, CASE WHEN Made > '2020-01-01' THEN 1 ELSE 0 END AS recent FROM Defaults ORDER BY Code"));
}

TEST_F(BulkInsertTest, NullInANotNullColumnIsAConstraintViolation) {
  NativeBulkWriter w;
  // The file can express a NULL that the table refuses; Code has no default to take its place.
  w.Int(1, false).VariableNull();
  w.Save(DataFile("null.dat"));
  Run(dbc_, "CREATE TABLE Strict (ID int NOT NULL, Code varchar(4) NOT NULL)");
  std::string sql =
      "BULK INSERT Strict FROM '" + windowsFolder_ + "NULL.DAT' WITH (DataFileType = 'native')";  // found without case
  SQLHSTMT s = NewStatement(dbc_);
  EXPECT_EQ(SQL_ERROR, SQLExecDirect(s, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS));
  EXPECT_EQ("23000", StateOf(SQL_HANDLE_STMT, s).substr(0, 5));
  SQLFreeHandle(SQL_HANDLE_STMT, s);
}

}  // namespace
}  // namespace sqlserver::testing
