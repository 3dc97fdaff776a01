// How a script is cut into batches at its "GO" lines, and which lines reach a batch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uVORAXDatabase/ScriptBatches.h"

namespace vorax {
namespace {

using Lines = std::vector<std::string>;
using Batches = std::vector<Lines>;

// Each call gets a fresh TBatchLineTest, so the memory of the previous line cannot leak from one
// script into the next. The lambda captures it by reference because the answer for a GO line
// depends on the line tested before it.
Batches Cut(const Lines& script) {
  TBatchLineTest test;
  return CutScriptBatches(script, [&test](const std::string& line) { return test.IsBatchLine(line); });
}

// The script goes in as separate lines and batches is the exact expected cut. An empty inner list
// stands for a batch without lines, which is not the same as no batch.
struct CutCase {
  const char* name;
  Lines script;
  Batches batches;
};

class CutScriptBatchesTest : public ::testing::TestWithParam<CutCase> {};

// Every case must hold at least one whole GO line, even where that GO does not cut, because the
// separator check runs on each script first.
TEST_P(CutScriptBatchesTest, GivesTheBatchesOfEachRound) {
  EXPECT_TRUE(HasBatchSeparator(GetParam().script));
  EXPECT_EQ(Cut(GetParam().script), GetParam().batches);
}

// A closing GO opens no further batch, but a leading or doubled GO gives an empty one: A, GO, GO,
// B is cut into {A}, {}, {B}. A GO right after one of the two special SET lines neither cuts nor
// appears in the batch. COMMIT TRANSACTION stays because only BEGIN TRANSACTION and the bare
// COMMIT are dropped.
INSTANTIATE_TEST_SUITE_P(
    Scripts, CutScriptBatchesTest,
    ::testing::Values(
        CutCase{"TwoBatchesClosedByGo",
                {"CREATE TABLE T (a int)", "GO", "INSERT INTO T VALUES (1)", "GO"},
                {{"CREATE TABLE T (a int)"}, {"INSERT INTO T VALUES (1)"}}},
        CutCase{"LastBatchWithoutGo", {"DELETE FROM T", "GO", "DELETE FROM U"}, {{"DELETE FROM T"}, {"DELETE FROM U"}}},
        CutCase{"TwoGoLinesMakeAnEmptyBatch", {"A", "GO", "GO", "B"}, {{"A"}, {}, {"B"}}},
        CutCase{"LeadingGo", {"GO", "A"}, {{}, {"A"}}}, CutCase{"GoAlone", {"GO"}, {{}}},
        CutCase{"QuotedIdentifierKeepsTheBatchOpen",
                {"SET QUOTED_IDENTIFIER ON", "GO", "CREATE PROCEDURE P AS SELECT 1", "GO"},
                {{"SET QUOTED_IDENTIFIER ON", "CREATE PROCEDURE P AS SELECT 1"}}},
        CutCase{"SerializableInAnyCaseKeepsTheBatchOpen",
                {"set transaction isolation level serializable", "go", "UPDATE T SET a = 1", "GO", "B"},
                {{"set transaction isolation level serializable", "UPDATE T SET a = 1"}, {"B"}}},
        CutCase{"OnlyTheLineRightBeforeCounts",
                {"SET QUOTED_IDENTIFIER ON", "", "GO", "B"},
                {{"SET QUOTED_IDENTIFIER ON"}, {"B"}}},
        CutCase{"TheKeptGoIsTheLineBeforeTheNext",
                {"SET QUOTED_IDENTIFIER ON", "GO", "GO", "B"},
                {{"SET QUOTED_IDENTIFIER ON"}, {"B"}}},
        CutCase{"OtherSetLinesDoNotKeepTheBatchOpen",
                {"SET QUOTED_IDENTIFIER OFF", "GO", "B"},
                {{"SET QUOTED_IDENTIFIER OFF"}, {"B"}}},
        CutCase{"GoInAnyCaseSeparates", {"A", "go", "B", "Go", "C"}, {{"A"}, {"B"}, {"C"}}},
        CutCase{"GoWithBlanksIsALine", {"A", "GO ", " GO", "GO", "B"}, {{"A", "GO ", " GO"}, {"B"}}},
        CutCase{"TransactionLinesAreDropped",
                {"BEGIN TRANSACTION", "A", "commit", "GO", "Begin Transaction", "B", "COMMIT TRANSACTION", "COMMIT"},
                {{"A"}, {"B", "COMMIT TRANSACTION"}}},
        CutCase{"EmptyLinesAreDroppedBlankLinesKept", {"", "A", "   ", "", "GO", "B"}, {{"A", "   "}, {"B"}}},
        CutCase{"CommentLinesStayInTheirBatch",
                {"-- the table", "CREATE TABLE T (a int)", "GO", "-- its row", "INSERT INTO T VALUES (1)", "GO"},
                {{"-- the table", "CREATE TABLE T (a int)"}, {"-- its row", "INSERT INTO T VALUES (1)"}}},
        CutCase{"LinesGoOnUnchanged",
                {"select 'go' from T", "GO", "Update T set a = 'x'"},
                {{"select 'go' from T"}, {"Update T set a = 'x'"}}}),
    [](const ::testing::TestParamInfo<CutCase>& param) { return std::string(param.param.name); });

// Case is ignored but blanks are not, so "gO" counts while "GO " and " GO" are plain lines. A text
// of transaction lines alone is no script, and neither is an empty one.
TEST(HasBatchSeparatorTest, OnlyAWholeGoLineMakesAScript) {
  EXPECT_FALSE(HasBatchSeparator({}));
  EXPECT_FALSE(HasBatchSeparator({"BEGIN TRANSACTION", "", "UPDATE T SET a = 1", "COMMIT"}));
  EXPECT_FALSE(HasBatchSeparator({"GO ", " GO", "GOTO", "-- GO"}));
  EXPECT_TRUE(HasBatchSeparator({"A", "gO"}));
}

// One object answers all the calls, so their order is part of the test: moving or removing a line
// changes the answer expected for the next GO.
TEST(BatchLineTest, EveryTestedLineSetsTheMemoryForTheNext) {
  TBatchLineTest test;
  // Nothing was tested before this line, so there is no exception to remember and the GO
  // separates.
  EXPECT_FALSE(test.IsBatchLine("GO"));
  EXPECT_TRUE(test.IsBatchLine("SET QUOTED_IDENTIFIER ON"));
  EXPECT_TRUE(test.IsBatchLine("GO"));   // right after the SET line
  EXPECT_FALSE(test.IsBatchLine("GO"));  // the kept GO was the line before
  EXPECT_TRUE(test.IsBatchLine("SET TRANSACTION ISOLATION LEVEL SERIALIZABLE"));
  EXPECT_TRUE(test.IsBatchLine("SET QUOTED_IDENTIFIER ON"));  // the memory moves on
  EXPECT_TRUE(test.IsBatchLine("go"));
  EXPECT_TRUE(test.IsBatchLine(" SET QUOTED_IDENTIFIER ON"));  // not trimmed: no exception
  EXPECT_FALSE(test.IsBatchLine("GO"));
}

// The empty line must be asked about too, although it reaches no batch. Skipping it would leave
// the SET line in memory in a script such as SET QUOTED_IDENTIFIER ON, "", GO, and that GO would
// no longer cut.
TEST(CutScriptBatchesTest, AsksAboutEachLineOnceInOrder) {
  const Lines script = {"A", "GO", "", "SET QUOTED_IDENTIFIER ON", "GO", "B"};
  Lines asked;
  TBatchLineTest test;
  CutScriptBatches(script, [&](const std::string& line) {
    asked.push_back(line);
    return test.IsBatchLine(line);
  });
  EXPECT_EQ(asked, script);
}

}  // namespace
}  // namespace vorax
