// A grid on the controls' test form, for the fixture's query over Partner.
#pragma once

#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "controls/TVORAXGrid.h"

namespace vorax::testing {

class GridFixture : public ControlsFixture {
 protected:
  explicit GridFixture(TServer Server = TServer::StandIn) : ControlsFixture(Server) {
    grid_ = Place<TVORAXGrid>(8, 8, 464, 284);
    grid_->SetName("grdPartner");
  }

  // The query opens and the grid has handled what the opening posted.
  void Open() {
    query_->Open();
    HandlePostedMessages();
  }
  // The field names of the grid's columns in collection order.
  std::vector<std::string> ColumnFields() const {
    std::vector<std::string> names;
    for (int i = 0; i < grid_->Columns()->Count(); ++i) names.push_back(grid_->Columns()->GetColumn(i)->FieldName());
    return names;
  }
  TVORAXGridColumn& Column(int Index) const { return *grid_->Columns()->GetColumn(Index); }

  TVORAXGrid* grid_;
};

}  // namespace vorax::testing
