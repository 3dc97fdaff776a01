#include "ArticleTable.h"

#include <array>
#include <string>
#include <string_view>

#include "rtl/Cp1250.h"

namespace vorax::browse {
namespace {

// An article's name is an item, a kind and a size; the three turn at different rates, so that
// neighbouring keys get different names and the names sort in another order than the keys.
constexpr std::array<std::string_view, 40> kItems = {
    "Csavarhúzó", "Kalapács",     "Fogó",         "Csavarkulcs",   "Fúrószár",      "Véső",          "Fűrész",
    "Reszelő",    "Mérőszalag",   "Vízmérték",    "Ecset",         "Festőhenger",   "Csiszolópapír", "Tipli",
    "Facsavar",   "Szög",         "Alátét",       "Anyacsavar",    "Zsanér",        "Lakat",         "Kilincs",
    "Ragasztó",   "Szilikon",     "Tömítőszalag", "Kábelkötegelő", "Hosszabbító",   "Izzó",          "Kapcsoló",
    "Konnektor",  "Létra",        "Talicska",     "Ásó",           "Gereblye",      "Locsolótömlő",  "Öntözőkanna",
    "Metszőolló", "Munkakesztyű", "Védőszemüveg", "Porálarc",      "Szerszámosláda"};
constexpr std::array<std::string_view, 25> kKinds = {
    "horganyzott", "edzett", "rozsdamentes", "krómozott", "fekete", "piros",    "kék",      "zöld",  "sárga",
    "fehér",       "nagy",   "kicsi",        "hosszú",    "rövid",  "könnyű",   "nehéz",    "ipari", "hobbi",
    "profi",       "gumis",  "fanyelű",      "műanyag",   "acél",   "sárgaréz", "alumínium"};

// A common table expression "name(i, w) AS (VALUES (0, '...'), ...)" of the words, numbered from 0.
template <std::size_t N>
std::string WordTable(std::string_view Name, const std::array<std::string_view, N>& Words) {
  std::string text = std::string(Name) + "(i, w) AS (VALUES ";
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0) text += ", ";
    text += "(" + std::to_string(i) + ", '" + rtl::W(Words[i]) + "')";
  }
  return text + ")";
}

}  // namespace

void CreateArticleTable(sqlserver::testing::OdbcSession& Session, std::int64_t Rows, const std::string& Table) {
  Session.Execute("CREATE TABLE " + Table + " (" + kArticleKey + " int NOT NULL PRIMARY KEY, " + kArticleNumber +
                  " varchar(12) NOT NULL, " + kArticleName + " varchar(60) NOT NULL, " + kArticlePrice +
                  " float NULL, " + kArticleTakenUp + " datetime NULL, " + kArticleInStock + " smallint NOT NULL)");
  const std::string items = std::to_string(kItems.size());
  const std::string kinds = std::to_string(kKinds.size());
  Session.Execute("INSERT INTO " + Table + " (" + kArticleKey + ", " + kArticleNumber + ", " + kArticleName + ", " +
                  kArticlePrice + ", " + kArticleTakenUp + ", " + kArticleInStock +
                  ") WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL " + "SELECT x + 1 FROM n WHERE x < " +
                  std::to_string(Rows) + "), " + WordTable("item", kItems) + ", " + WordTable("kind", kKinds) +
                  " SELECT x, printf('C-%07d', x), item.w || ' ' || kind.w || ' ' || (x * 7 % 97 + 3), " +
                  "CASE WHEN x % 101 = 0 THEN NULL ELSE round((x * 7919 % 99000 + 990) / 10.0, 1) END, " +
                  "CASE WHEN x % 89 = 0 THEN NULL ELSE datetime(julianday('2005-01-01') + x * 37 % 7300) END, " +
                  "CASE WHEN x % 3 = 0 THEN 0 ELSE 1 END " + "FROM n JOIN item ON item.i = x * 13 % " + items +
                  " JOIN kind ON kind.i = x / " + items + " % " + kinds);
  for (const char* column : {kArticleNumber, kArticleName, kArticlePrice, kArticleTakenUp}) {
    Session.Execute("CREATE INDEX " + Table + "_" + column + " ON " + Table + " (" + column + ")");
  }
}

}  // namespace vorax::browse
