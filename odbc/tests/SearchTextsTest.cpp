// The texts VORAXPrepare builds, without a driver.
#include <gtest/gtest.h>

#include <ostream>

#include "SearchTexts.h"

namespace voraxodbc {

namespace {

// The cases fill parts and expected by position, in the order the two structs declare their
// fields. Swapping two text fields there would still compile but give the cases another meaning.
struct TextCase {
  const char* title;
  bool twoWay;
  SearchQueryParts parts;
  SearchTexts expected;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// TextCase; without it a failure would show the bytes of the struct instead of the title.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.title; }

class SearchTextsTest : public ::testing::TestWithParam<TextCase> {};

}  // namespace

// The texts are compared character by character, spacing included: the double space before ORDER
// BY comes from a condition ending in a space and an ordering that starts with one.
TEST_P(SearchTextsTest, AreBuiltExactly) {
  const TextCase& c = GetParam();
  SearchTexts texts;
  ASSERT_EQ(BuildSearchTexts(c.parts, c.twoWay, texts), VORAX_SUCCESS);
  EXPECT_EQ(texts.forward, c.expected.forward);
  EXPECT_EQ(texts.reverse, c.expected.reverse);
  EXPECT_EQ(texts.wholeResult, c.expected.wholeResult);
  EXPECT_EQ(texts.equalityNumber, c.expected.equalityNumber);
  EXPECT_EQ(texts.keyNumber, c.expected.keyNumber);
}

// The last two numbers of each case are equalityNumber and keyNumber. In QuotedMarkers the select
// text has two markers and the where text one outside quotes, three in all, which gives 4 and 5.
// In DescendingWithOrderList there are no markers and no equality column, which gives 0 and 1; its
// secondary order ID turns into ID DESC in the reverse text. The titles become test names, so they
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Texts, SearchTextsTest,
    ::testing::Values(
        TextCase{"WhereEqualityAscending",
                 true,
                 {"SELECT ID, NAME FROM T", "KIND = ?", "ID", "NAME", nullptr, 1, nullptr, nullptr},
                 {"SELECT ID, NAME FROM T WHERE (KIND = ?) AND ( (ID = ?) OR (NAME >= ?) )  ORDER BY NAME ASC",
                  "SELECT ID, NAME FROM T WHERE (KIND = ?) AND ( NAME < ?)  ORDER BY NAME DESC",
                  "SELECT ID, NAME FROM T WHERE (KIND = ?) AND ( (ID = ?) OR (NAME >= ? OR 1 = 1) )  ORDER BY NAME ASC",
                  2, 3}},
        TextCase{"DescendingWithOrderList",
                 true,
                 {"SELECT ID, NAME FROM T", nullptr, nullptr, "NAME", nullptr, 2, "ID", nullptr},
                 {"SELECT ID, NAME FROM T WHERE NAME <= ?  ORDER BY NAME DESC,ID",
                  "SELECT ID, NAME FROM T WHERE (NAME > ? )  ORDER BY NAME ASC,ID DESC",
                  "SELECT ID, NAME FROM T WHERE NAME <= ? OR 1 = 1  ORDER BY NAME DESC,ID", 0, 1}},
        TextCase{"EqualityWithoutWhere",
                 true,
                 {"SELECT ID FROM T", nullptr, "ID", "NAME", " GROUP BY ID", 1, nullptr, "FOR BROWSE"},
                 {"SELECT ID FROM T WHERE (ID = ?) OR (NAME >= ? )  GROUP BY ID ORDER BY NAME ASC FOR BROWSE",
                  "SELECT ID FROM T WHERE (NAME < ? )  GROUP BY ID ORDER BY NAME DESC FOR BROWSE",
                  "SELECT ID FROM T WHERE (ID = ?) OR (NAME >= ? OR 1 = 1 )  GROUP BY ID ORDER BY NAME ASC FOR BROWSE",
                  1, 2}},
        // Markers inside quotes are not counted; one quote flag runs through both texts.
        TextCase{
            "QuotedMarkers",
            true,
            {"SELECT A, ? FROM T WHERE X IN (?", "'?') AND A = '?' AND B = ?", "ID", "NAME", nullptr, 1, nullptr,
             nullptr},
            {"SELECT A, ? FROM T WHERE X IN (? WHERE ('?') AND A = '?' AND B = ?) AND ( (ID = ?) OR (NAME >= ?) )  "
             "ORDER BY NAME ASC",
             "SELECT A, ? FROM T WHERE X IN (? WHERE ('?') AND A = '?' AND B = ?) AND ( NAME < ?)  ORDER BY NAME DESC",
             "SELECT A, ? FROM T WHERE X IN (? WHERE ('?') AND A = '?' AND B = ?) AND ( (ID = ?) OR (NAME >= ? OR 1 "
             "= 1) )  ORDER BY NAME ASC",
             4, 5}},
        TextCase{"OneWay",
                 false,
                 {"SELECT ID, NAME FROM T", "KIND = 1", "ID", "NAME", nullptr, 1, "ID", "FOR BROWSE"},
                 {"SELECT ID, NAME FROM T WHERE (KIND = 1 ) ORDER BY NAME ASC,ID FOR BROWSE", "", "", 0, 0}},
        TextCase{"OneWayWithoutSearchColumnTakesAnyDirection",
                 false,
                 {"SELECT ID FROM T", nullptr, nullptr, nullptr, nullptr, 3, "ID DESC", nullptr},
                 {"SELECT ID FROM T ORDER BY ID DESC", "", "", 0, 0}}),
    [](const ::testing::TestParamInfo<TextCase>& test) { return std::string(test.param.title); });

// The search column is given, so direction 3 is refused for two-way and one-way alike; the one-way
// case above without a search column accepts the same 3.
TEST(SearchTexts, RefuseAnUnknownDirectionWhereTheOrderNeedsOne) {
  SearchTexts texts;
  const SearchQueryParts parts{"SELECT ID FROM T", nullptr, nullptr, "ID", nullptr, 3, nullptr, nullptr};
  EXPECT_EQ(BuildSearchTexts(parts, true, texts), VORAX_ERR_INVALID_DIRECTION);
  EXPECT_EQ(BuildSearchTexts(parts, false, texts), VORAX_ERR_INVALID_DIRECTION);
}

TEST(SearchTexts, InvertEveryItemOfTheOrderList) {
  struct Case {
    const char* list;
    const char* inverted;
  };
  // "a asc " shows that the match ignores case and that trailing space is dropped. The commas
  // within COALESCE and within the quoted literal must not split an item, and DESCRIPTION is a
  // plain name that gains DESC.
  for (const Case& c : {Case{"ID", "ID DESC"}, Case{"A, B DESC", "A DESC, B ASC"}, Case{"a asc ", "a DESC"},
                        Case{"COALESCE(A, B), DESCRIPTION", "COALESCE(A, B) DESC, DESCRIPTION DESC"},
                        Case{"CASE WHEN X = ',' THEN 1 END", "CASE WHEN X = ',' THEN 1 END DESC"}}) {
    EXPECT_EQ(InvertOrderDirections(c.list), c.inverted) << c.list;
  }
}

}  // namespace voraxodbc
