#include "GridBrowser.h"

#include <QTest>

#include "uVORAXDatabase/TFieldList.h"
#include "uVORAXDatabase/TVORAXField.h"
#include "uVORAXDatabase/TVORAXSQL.h"

namespace bench::controls {

GridBrowser::GridBrowser(const std::string& DataSource, const std::vector<std::string>& Login,
                         const std::string& Select, const std::string& SearchField)
    : select_(Select), searchField_(SearchField), database_(std::make_unique<vorax::TVORAXDatabase>(nullptr)) {
  database_->SetAliasName(DataSource);
  for (const std::string& line : Login) database_->Params()->Add(line);
  database_->Open();
}

// The window goes first: its query leaves the connection's datasets.
GridBrowser::~GridBrowser() { window_.reset(); }

void GridBrowser::ShowFirstScreen() {
  window_.reset();
  window_ = std::make_unique<vcl::TForm>(nullptr);
  window_->SetClientWidth(kWindowWidth);
  window_->SetClientHeight(kWindowHeight);
  query_ = new vorax::TVORAXQuery(window_.get());
  query_->SetName("qyBrowse");
  query_->SetDatabase(database_.get());
  if (searchField_.empty()) {
    query_->SetOptions({});
  } else {
    query_->SetOptions({vorax::dsoSearchable});
    query_->SetSearchField(searchField_);
  }
  query_->SQL()->Add(select_);
  grid_ = new vorax::TVORAXGrid(window_.get());
  grid_->SetParent(window_.get());
  grid_->SetBounds(0, 0, kWindowWidth, kWindowHeight);
  grid_->SetDataset(query_);
  query_->Open();
  window_->Show();
  SettleShown(*window_->Widget());
}

void GridBrowser::ShowLast() {
  query_->Last();
  Settle();
}

void GridBrowser::StepDown() {
  QTest::keyClick(grid_->Widget(), Qt::Key_Down);
  Settle();
}

std::string GridBrowser::CurrentKey() { return query_->Fields()->Items(0)->GetAsString(); }

}  // namespace bench::controls
