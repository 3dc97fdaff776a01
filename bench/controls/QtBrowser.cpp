#include "QtBrowser.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include "BenchSupport.h"

namespace bench::controls {

QtBrowser::QtBrowser(const std::string& DataSource, const std::string& User, const std::string& Password,
                     const std::string& Select)
    : connection_(QStringLiteral("browse")), select_(QString::fromStdString(Select)) {
  Check(QSqlDatabase::isDriverAvailable("QODBC"), "Qt's ODBC driver (libqt6sql6-odbc) is missing");
  QSqlDatabase database = QSqlDatabase::addDatabase("QODBC", connection_);
  database.setDatabaseName(QString::fromStdString(DataSource));
  database.setUserName(QString::fromStdString(User));
  database.setPassword(QString::fromStdString(Password));
  Check(database.open(), "QODBC: " + database.lastError().text().toStdString());
}

QtBrowser::~QtBrowser() {
  view_.reset();
  model_.reset();
  QSqlDatabase::database(connection_).close();
  QSqlDatabase::removeDatabase(connection_);
}

void QtBrowser::ShowFirstScreen() {
  view_.reset();
  model_ = std::make_unique<QSqlQueryModel>();
  model_->setQuery(QSqlQuery(select_, QSqlDatabase::database(connection_)));
  Check(!model_->lastError().isValid(), "QODBC: " + model_->lastError().text().toStdString());
  view_ = std::make_unique<QTableView>();
  view_->setModel(model_.get());
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->resize(kWindowWidth, kWindowHeight);
  view_->setCurrentIndex(model_->index(0, 0));
  view_->show();
  SettleShown(*view_);
}

void QtBrowser::ShowLast() {
  do {
    view_->scrollToBottom();
    Settle();
  } while (model_->canFetchMore());
  view_->setCurrentIndex(model_->index(model_->rowCount() - 1, 0));
  Settle();
}

void QtBrowser::StepDown() {
  QTest::keyClick(view_.get(), Qt::Key_Down);
  Settle();
}

std::string QtBrowser::CurrentKey() {
  return model_->record(view_->currentIndex().row()).value(0).toString().toStdString();
}

}  // namespace bench::controls
