#include "controls/TVORAXGridColCheck.h"

#include "rtl/ClassBuilder.h"

namespace vorax {

const rtl::TClassInfo& TVORAXGridColCheck::StaticClass() {
  using T = TVORAXGridColCheck;
  static const rtl::TClassInfo info = rtl::TClassBuilder<T, rtl::TPersistent>("TVORAXGridColCheck")
                                          .Property("CheckColumn", &T::CheckColumn, &T::CheckColumn)
                                          .Property("ValueChecked", &T::ValueChecked, &T::ValueChecked)
                                          .Property("ValueUnchecked", &T::ValueUnchecked, &T::ValueUnchecked)
                                          .Build();
  return info;
}

const rtl::TClassInfo& TVORAXGridColCheck::ClassType() const { return StaticClass(); }

}  // namespace vorax
