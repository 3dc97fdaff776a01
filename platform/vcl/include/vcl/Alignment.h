// TAlignment: where a control puts its text across its width.
#pragma once

#include "rtl/TypeInfo.h"

namespace vcl {

enum TAlignment : unsigned char { taLeftJustify, taRightJustify, taCenter };

}  // namespace vcl

namespace rtl {
template <>
const TEnumInfo& EnumInfo<vcl::TAlignment>();
}  // namespace rtl
