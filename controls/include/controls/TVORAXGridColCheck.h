// TVORAXGridColCheck: the check-box settings of a grid column. A column drawn as a check box
// shows its field text ValueChecked as ticked, ValueUnchecked as not ticked and any other text
// as grey, and a click writes the opposite value.
#pragma once

#include <string>

#include "rtl/Persistent.h"

namespace vorax {

class TVORAXGridColCheck : public rtl::TPersistent {
 public:
  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  bool CheckColumn = false;
  std::string ValueChecked;
  std::string ValueUnchecked;
};

}  // namespace vorax
