// Qt's ODBC driver as a client of the stand-in: it finds what it needs (the catalog functions
// among them), and QSqlQuery and QSqlTableModel read and write a table.
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QVariant>

#include "StandInFixture.h"

namespace sqlserver::testing {
namespace {

// Reaches one database by two routes: Qt's connection, registered under kConnection, does the work
// under test, while the plain ODBC handle dbc_ creates the table and reads the results back. A
// write by Qt is thus confirmed without trusting Qt's own reading.
class QtClientTest : public StandInTest {
 protected:
  // Runs once before the tests of this suite. QCoreApplication keeps referring to argc and argv,
  // so they are static like the application itself.
  static void SetUpTestSuite() {
    // Qt loads its SQL drivers as plugins, which needs the application object.
    static int argc = 1;
    static char name[] = "sqlserver_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
  }

  void SetUp() override {
    StandInTest::SetUp();
    dbc_ = Connect();
    Run(dbc_, "CREATE TABLE Items (ID int PRIMARY KEY, NAME varchar(20) NOT NULL, PRICE float)");
    // The NULL price lets the tests check that a missing value survives reading and can be
    // replaced later.
    Run(dbc_, "INSERT INTO Items VALUES (1, 'apple', 0.5), (2, 'pear', 0.75), (3, 'plum', NULL)");
    // Tested first so that a missing plugin is named as the cause, not seen as a failed open.
    ASSERT_TRUE(QSqlDatabase::isDriverAvailable("QODBC")) << "Qt's ODBC driver (libqt6sql6-odbc) is missing";
    QSqlDatabase db = QSqlDatabase::addDatabase("QODBC", kConnection);
    db.setDatabaseName(QString::fromStdString(dsn_));
    db.setUserName("sa");
    db.setPassword("Titok-1");
    ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
  }

  // Qt wants a connection unused when it is removed, so queries, models and QSqlDatabase copies
  // must be gone by now. The temporary handle used for closing ends with its own statement.
  void TearDown() override {
    QSqlDatabase::database(kConnection).close();
    QSqlDatabase::removeDatabase(kConnection);
    StandInTest::TearDown();
  }

  static QSqlDatabase Database() { return QSqlDatabase::database(kConnection); }

  static constexpr const char* kConnection = "standin";
  SQLHDBC dbc_ = SQL_NULL_HDBC;
};

TEST_F(QtClientTest, QueriesReadScrollAndWriteThroughPreparedStatements) {
  {
    // The block ends the query before the insert begins and before TearDown removes the
    // connection.
    QSqlQuery query(Database());
    ASSERT_TRUE(query.exec("SELECT ID, NAME, PRICE FROM Items ORDER BY ID")) << query.lastError().text().toStdString();
    std::vector<std::string> rows;
    while (query.next()) {
      // NULL is spelled out so it cannot pass for a number or an empty text.
      rows.push_back(query.value(0).toString().toStdString() + " " + query.value(1).toString().toStdString() + " " +
                     (query.value(2).isNull() ? std::string("NULL") : query.value(2).toString().toStdString()));
    }
    EXPECT_EQ((std::vector<std::string>{"1 apple 0.5", "2 pear 0.75", "3 plum NULL"}), rows);
    // Moving back after the loop ran off the end needs a scrollable cursor. Positions in seek
    // count from zero, so 0 is the apple row.
    ASSERT_TRUE(query.last()) << query.lastError().text().toStdString();
    EXPECT_EQ(3, query.value(0).toInt());
    ASSERT_TRUE(query.previous());
    EXPECT_EQ("pear", query.value(1).toString().toStdString());
    ASSERT_TRUE(query.seek(0));
    EXPECT_EQ("apple", query.value(1).toString().toStdString());
  }
  {
    QSqlQuery insert(Database());
    // Prepared once and executed twice, which shows that a statement can be run again with new
    // values.
    ASSERT_TRUE(insert.prepare("INSERT INTO Items (ID, NAME, PRICE) VALUES (?, ?, ?)"));
    for (int id : {4, 5}) {
      // addBindValue fills the markers from left to right, and after exec the next round starts at
      // the first marker again.
      insert.addBindValue(id);
      insert.addBindValue(QString("fig %1").arg(id));
      insert.addBindValue(id * 1.25);
      ASSERT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
      EXPECT_EQ(1, insert.numRowsAffected());
    }
  }
  // The prices are 4 * 1.25 = 5 and 5 * 1.25 = 6.25; a whole float is read as "5", without
  // decimals.
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"4", "fig 4", "5"}, {"5", "fig 5", "6.25"}}),
            Query(dbc_, "SELECT ID, NAME, PRICE FROM Items WHERE ID > 3 ORDER BY ID"));
}

TEST_F(QtClientTest, ATableModelReadsTheTableAndWritesItsChangesBack) {
  QSqlDatabase db = Database();
  // Qt builds this record from the driver's catalog functions, and NOT NULL on NAME must come
  // through as Required.
  const QSqlRecord record = db.record("Items");
  ASSERT_EQ(3, record.count());
  EXPECT_EQ("NAME", record.fieldName(1).toStdString());
  EXPECT_TRUE(record.field("NAME").requiredStatus() == QSqlField::Required);
  // The table model uses the primary key to address the row it updates or deletes.
  const QSqlIndex key = db.primaryIndex("Items");
  ASSERT_EQ(1, key.count());
  EXPECT_EQ("ID", key.fieldName(0).toStdString());

  QSqlTableModel model(nullptr, db);
  model.setTable("Items");
  // Edits stay in the model until submitAll, so the updates, the insert and the delete are sent
  // together.
  model.setEditStrategy(QSqlTableModel::OnManualSubmit);
  // Sorting by ID fixes the row numbers used below: 0 is apple, 1 pear and 2 plum.
  model.setSort(0, Qt::AscendingOrder);
  ASSERT_TRUE(model.select()) << model.lastError().text().toStdString();
  ASSERT_EQ(3, model.rowCount());
  EXPECT_EQ("pear", model.data(model.index(1, 1)).toString().toStdString());

  ASSERT_TRUE(model.setData(model.index(1, 1), "quince"));
  // Replaces the NULL price of plum.
  ASSERT_TRUE(model.setData(model.index(2, 2), 2.5));
  QSqlRecord added = model.record();
  added.setValue("ID", 9);
  added.setValue("NAME", "date");
  added.setValue("PRICE", 3.0);
  // Row -1 appends at the end, so the rows edited above keep their numbers.
  ASSERT_TRUE(model.insertRecord(-1, added));
  ASSERT_TRUE(model.removeRow(0));
  ASSERT_TRUE(model.submitAll()) << model.lastError().text().toStdString();

  EXPECT_EQ((std::vector<std::vector<std::string>>{{"2", "quince", "0.75"}, {"3", "plum", "2.5"}, {"9", "date", "3"}}),
            Query(dbc_, "SELECT ID, NAME, PRICE FROM Items ORDER BY ID"));
  // Reads the table anew, where the remaining IDs 2, 3 and 9 are rows 0 to 2.
  ASSERT_TRUE(model.select());
  EXPECT_EQ(3, model.rowCount());
  EXPECT_EQ("date", model.data(model.index(2, 1)).toString().toStdString());
}

}  // namespace
}  // namespace sqlserver::testing
