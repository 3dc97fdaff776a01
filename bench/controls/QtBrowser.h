// Qt's own way of browsing a query: a QTableView over a QSqlQueryModel on Qt's ODBC driver
// (QODBC), which fetches its rows in blocks as the view scrolls towards them.
#pragma once

#include <QSqlQueryModel>
#include <QTableView>
#include <memory>
#include <string>

#include "Browser.h"

namespace bench::controls {

class QtBrowser final : public Browser {
 public:
  // Connects to the data source with the login (none when User is empty); Select is run by every
  // ShowFirstScreen.
  QtBrowser(const std::string& DataSource, const std::string& User, const std::string& Password,
            const std::string& Select);
  ~QtBrowser() override;

  void ShowFirstScreen() override;
  // scrollToBottom until the model has fetched every row, then the last row made current.
  void ShowLast() override;
  void StepDown() override;
  std::string CurrentKey() override;

 private:
  QString connection_;
  QString select_;
  std::unique_ptr<QSqlQueryModel> model_;
  std::unique_ptr<QTableView> view_;
};

}  // namespace bench::controls
