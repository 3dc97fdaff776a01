#include "vcl/Alignment.h"

template <>
const rtl::TEnumInfo& rtl::EnumInfo<vcl::TAlignment>() {
  static const TEnumInfo info("TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"});
  return info;
}
