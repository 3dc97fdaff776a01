// The browse demo's table of articles, Cikk: a key, an article number, a Hungarian name, a unit
// price, the day the article was taken up and whether it is in stock (some prices and days are
// NULL). It is made by SQL that SQLite runs, the dialect of both the SQL Server stand-in and the
// SQLite ODBC driver, so that the demo and the benchmarks browse the same rows on either.
#pragma once

#include <cstdint>
#include <string>

#include "sqlserver/testing/OdbcSession.h"

namespace vorax::browse {

// The table and its columns, as the window's query names them.
inline constexpr const char* kArticleTable = "Cikk";
inline constexpr const char* kArticleKey = "Azonosito";      // int, 1 to the row count
inline constexpr const char* kArticleNumber = "Cikkszam";    // varchar(12), "C-" and seven digits
inline constexpr const char* kArticleName = "Megnevezes";    // varchar(60), an item, its kind, a size
inline constexpr const char* kArticlePrice = "Egysegar";     // float, NULL for every 101st
inline constexpr const char* kArticleTakenUp = "Felvetel";   // datetime (a day), NULL for every 89th
inline constexpr const char* kArticleInStock = "Keszleten";  // smallint, 1 in stock, 0 not

// Creates the table (of another name, for several sizes side by side), fills it with Rows
// articles and indexes every column the window orders by.
void CreateArticleTable(sqlserver::testing::OdbcSession& Session, std::int64_t Rows,
                        const std::string& Table = kArticleTable);

}  // namespace vorax::browse
