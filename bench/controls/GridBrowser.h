// The component library's way of browsing a query: a TVORAXGrid over a TVORAXQuery, whose row
// cache holds a window of the rows around the current one and whose grid paints straight from
// that window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Browser.h"
#include "controls/TVORAXGrid.h"
#include "uVORAXDatabase/TVORAXDatabase.h"
#include "uVORAXDatabase/TVORAXQuery.h"
#include "vcl/Form.h"

namespace bench::controls {

class GridBrowser final : public Browser {
 public:
  // Connects to the data source with the login's parameter lines; the query runs Select, searchable
  // by SearchField (two-way statements) unless that is empty.
  GridBrowser(const std::string& DataSource, const std::vector<std::string>& Login, const std::string& Select,
              const std::string& SearchField);
  ~GridBrowser() override;

  // A new window with a new query and grid on the connection, the query opened.
  void ShowFirstScreen() override;
  // The dataset's Last.
  void ShowLast() override;
  void StepDown() override;
  std::string CurrentKey() override;

 private:
  std::string select_;
  std::string searchField_;
  std::unique_ptr<vorax::TVORAXDatabase> database_;
  std::unique_ptr<vcl::TForm> window_;
  vorax::TVORAXQuery* query_ = nullptr;
  vorax::TVORAXGrid* grid_ = nullptr;
};

}  // namespace bench::controls
