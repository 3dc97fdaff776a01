/*
 * Checks how errors are raised and logged: the code, the message text, the one-line log entry and
 * the mapping from result codes to exceptions. Raised runs a call and hands back the error it
 * threw, while a TemporaryErrorLog created beforehand receives the entry. The result tests mostly
 * pass a null handle, so that no diagnostics join the message; the FailedConnect fixture produces
 * a real connection failure to show where diagnostics go.
 */
#include "uVORAXDatabase/VORAXErrors.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "TemporaryErrorLog.h"
#include "RaisedError.h"
#include "rtl/Cp1250.h"
#include "uVORAXConsts.h"

namespace vorax {
namespace {

using testing::Raised;
using testing::TemporaryErrorLog;

// The value of the log's only entry.
std::string OnlyLogValue(const TemporaryErrorLog& folder) {
  const std::string text = folder.Read();
  // The line break in the search text ties the name to the start of a line, so the same letters
  // inside a value are not taken for an entry.
  const std::size_t key = text.find("\r\nHiba_");
  EXPECT_NE(key, std::string::npos) << text;
  EXPECT_EQ(text.find("\r\nHiba_", key + 1), std::string::npos) << "more than one entry";
  const std::size_t equals = text.find('=', key);
  // The value runs from behind the equals sign to the end of the line. If no entry was found,
  // equals is npos, equals + 1 wraps to 0 and the whole text is returned, so the failed
  // expectation above is reported without an exception from substr.
  return text.substr(equals + 1, text.find("\r\n", equals) - equals - 1);
}

TEST(RaiseVORAXError, LogsFirstThenRaisesWithComponentAndCaller) {
  TemporaryErrorLog folder;
  const EVORAXError e =
      Raised([] { RaiseVORAXError(VORAX_ERR_EMPTY_DATASET, "line one\r\nline two", "TVORAXDataset.Post>2", "qySQL"); });
  EXPECT_EQ(e.ErrorCode(), VORAX_ERR_EMPTY_DATASET);
  EXPECT_EQ(e.Message(), "line one\r\nline two\r\nKomponens: qySQL" + rtl::W(" Hívó: ") + "TVORAXDataset.Post>2");
  // The log entry has to stay on one line, so "\r" and "\n" each become a space: two spaces stand
  // between "one" and "line".
  EXPECT_EQ(OnlyLogValue(folder),
            "-70053 line one  line two /komponens: qySQL" + rtl::W(" hívó:") + "TVORAXDataset.Post>2/");
}

TEST(RaiseVORAXError, RaisesWhenTheLogCannotBeWritten) {
  // The folder does not exist, so no entry can be stored. The caller must still receive the VORAX
  // code and not a file error.
  const std::string previous = SetErrorLogFolder("/nonexistent-folder-of-vorax\\");
  const EVORAXError e = Raised([] { RaiseVORAXError(VORAX_ERR_EMPTY_PRIMARY_KEY, "x", "C>1", ""); });
  // No TemporaryErrorLog is used here, so the test puts the folder back itself.
  SetErrorLogFolder(previous);
  EXPECT_EQ(e.ErrorCode(), VORAX_ERR_EMPTY_PRIMARY_KEY);
}

TEST(RaiseVORAXErrorFmt, FillsTheOnePlaceholderWithTheArgumentAsText) {
  TemporaryErrorLog folder;
  const struct {
    std::string pattern;
    std::string arg;
    std::string message;
  } cases[] = {
      {VORAXMessage(VORAX_ERR_EMPTY_ALIAS), "dbMain", rtl::W("Az adatforrás neve nem lehet üres. Adatbázis: dbMain")},
      {"no placeholder", "ignored", "no placeholder"},
      {"name %s!", "%s%d", "name %s%d!"},  // the argument is never read as a pattern
  };
  for (const auto& c : cases) {
    const EVORAXError e =
        Raised([&] { RaiseVORAXErrorFmt(VORAX_ERR_EMPTY_ALIAS, c.pattern, c.arg, "TVORAXDatabase.Open>1", "dbMain"); });
    // Only the first line is compared, because the component and the caller follow after the line
    // break.
    EXPECT_EQ(e.Message().substr(0, e.Message().find("\r\n")), c.message);
  }
}

TEST(RaiseFieldNotFound, NamesTableThenField) {
  TemporaryErrorLog folder;
  const EVORAXError e =
      Raised([] { RaiseFieldNotFound("qyPartner", "nev", "TVORAXDataset.FieldByName>1", "qyPartner"); });
  EXPECT_EQ(e.ErrorCode(), VORAX_ERR_FIELD_NOT_FOUND);
  EXPECT_EQ(e.Message().substr(0, e.Message().find("\r\n")),
            rtl::W("A mező nem található. Tábla: qyPartner Mező: nev"));
}

TEST(CheckVORAXResult, SuccessNoDataAndInfoPass) {
  TemporaryErrorLog folder;
  SQLHANDLE none = SQL_NULL_HANDLE;
  for (ResultCode result : {VORAX_SUCCESS, VORAX_SUCCESS_WITH_INFO, VORAX_NO_DATA}) {
    EXPECT_NO_THROW(CheckVORAXResult(htStatement, &none, result, "C>1", "c")) << result;
  }
  // A passing result must not even create the log file.
  EXPECT_FALSE(std::filesystem::exists(folder.Host()));
}

TEST(CheckVORAXResult, UnknownResultsBecomeMinus70028WithoutDiagnostics) {
  TemporaryErrorLog folder;
  SQLHANDLE none = SQL_NULL_HANDLE;
  // Zero counts as unknown too, and so do some named codes of the library, so having a constant is
  // not enough to be passed through.
  for (ResultCode result : std::initializer_list<ResultCode>{0, VORAX_ERR_NO_RESULT_COLUMNS, VORAX_ERR_ROW_ERROR,
                                                             VORAX_ERR_TEXT_TRUNCATED, 101, -5}) {
    const EVORAXError e = Raised([&] { CheckVORAXResult(htStatement, &none, result, "C>1", "c"); });
    EXPECT_EQ(e.ErrorCode(), VORAX_ERR_UNKNOWN_RESULT) << result;
    // The first "\r" closes the message text, where diagnostics would follow; the "\r\n" after it
    // starts the component line.
    EXPECT_EQ(e.Message(), rtl::W("Ismeretlen VORAX hibakód\r\r\nKomponens: c Hívó: C>1")) << result;
  }
}

TEST(CheckVORAXResult, LibraryCodesKeepTheirCodeAndNeedDataBecomesMinus70037) {
  TemporaryErrorLog folder;
  SQLHANDLE none = SQL_NULL_HANDLE;  // a handle without diagnostics adds no records
  // Only the VORAX_NEED_DATA row has two different values: that result is raised under another
  // code.
  const struct {
    ResultCode result;
    std::int32_t code;
  } cases[] = {
      {VORAX_HANDLE_NOT_CREATED, VORAX_HANDLE_NOT_CREATED},
      {VORAX_INVALID_HANDLE, VORAX_INVALID_HANDLE},
      {VORAX_NEED_DATA, VORAX_ERR_NEEDS_DATA},
      {VORAX_ERR_INTERNAL, VORAX_ERR_INTERNAL},
      {VORAX_ERR_NO_SUCH_COLUMN, VORAX_ERR_NO_SUCH_COLUMN},
      {VORAX_ERR_TYPE_MISMATCH, VORAX_ERR_TYPE_MISMATCH},
      {VORAX_ERR_LENGTH_MISMATCH, VORAX_ERR_LENGTH_MISMATCH},
      {VORAX_ERR_NULL_TARGET, VORAX_ERR_NULL_TARGET},
      {VORAX_ERR_NO_SUCH_STATEMENT, VORAX_ERR_NO_SUCH_STATEMENT},
      {VORAX_ERR_NOT_EXECUTED, VORAX_ERR_NOT_EXECUTED},
      {VORAX_ERR_NOT_PREPARED, VORAX_ERR_NOT_PREPARED},
      {VORAX_ERROR, VORAX_ERROR},
  };
  for (const auto& c : cases) {
    const EVORAXError e = Raised([&] { CheckVORAXResult(htStatement, &none, c.result, "C>1", "c"); });
    EXPECT_EQ(e.ErrorCode(), c.code) << c.result;
    EXPECT_EQ(e.Message(), VORAXMessage(c.code) + "\r" + "\r\nKomponens: c" + rtl::W(" Hívó: ") + "C>1") << c.result;
  }
}

// A connection to a data source that does not exist fails in the driver manager with IM002.
class FailedConnect : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(VORAXCreateEnvironment(&environment_), VORAX_SUCCESS);
    // The connection is made from the environment, so the order matters here and is reversed in
    // TearDown.
    ASSERT_EQ(VORAXCreateConnection(&environment_, &connection_), VORAX_SUCCESS);
    char text[] = "DSN=NoSuchVoraxSource";
    // sizeof counts the terminating zero as well: 22 for a text of 21 characters.
    std::int16_t length = sizeof text;
    result_ = VORAXConnect(&connection_, text, &length, nullptr);
  }
  void TearDown() override {
    VORAXFreeConnection(connection_);
    VORAXFreeEnvironment(environment_);
  }
  SQLHENV environment_ = SQL_NULL_HENV;
  SQLHDBC connection_ = SQL_NULL_HDBC;
  ResultCode result_ = 0;
  TemporaryErrorLog folder_;
};

TEST_F(FailedConnect, OtherSqlStateRaisesMinus2WithTheDiagnosticsText) {
  // Without a failed connection there would be no diagnostics to look for, so the test stops here.
  ASSERT_EQ(result_, VORAX_ERROR);
  const EVORAXError e =
      Raised([&] { CheckVORAXResult(htConnection, &connection_, result_, "TVORAXDatabase.Open>2", "db"); });
  EXPECT_EQ(e.ErrorCode(), VORAX_ERROR);
  const std::string head = VORAXMessage(VORAX_ERROR) + "\r[IM002] ";
  EXPECT_EQ(e.Message().substr(0, head.size()), head) << e.Message();
  // The text between head and tail comes from the driver manager and can vary, so only the two
  // ends are compared.
  const std::string tail = "\r\r\nKomponens: db" + rtl::W(" Hívó: ") + "TVORAXDatabase.Open>2";
  EXPECT_EQ(e.Message().substr(e.Message().size() - tail.size()), tail);
  // 3 is the length of "-2 " and 9 that of " [IM002] ", in which the "\r" of the message has
  // become a space.
  EXPECT_EQ(OnlyLogValue(folder_).substr(0, 3 + VORAXMessage(VORAX_ERROR).size() + 9),
            "-2 " + VORAXMessage(VORAX_ERROR) + " [IM002] ");
}

TEST_F(FailedConnect, DiagnosticsOfAnotherHandleTypeAreNotMixedIn) {
  // The connection's records read as environment records: none, and no reverse statement.
  const EVORAXError e = Raised([&] { CheckVORAXResult(htEnvironment, &environment_, VORAX_ERROR, "C>1", "db"); });
  EXPECT_EQ(e.ErrorCode(), VORAX_ERROR);
  // The failed connection does have records, yet nothing stands between the message and the
  // component line.
  EXPECT_EQ(e.Message(), VORAXMessage(VORAX_ERROR) + "\r\r\nKomponens: db" + rtl::W(" Hívó: ") + "C>1");
}

}  // namespace
}  // namespace vorax
