/*
 * Builds and normalises names: adds a time stamp, strips blanks, or takes the upper-cased part
 * after the last dot.
 */
#include <algorithm>

#include "TarvikUtil.h"
#include "rtl/Cp1250.h"
#include "rtl/DateTime.h"

namespace vorax {

std::string TimeStampedName(std::string_view Name) {
  const rtl::TDateTime now = rtl::Now();
  // Both parts use one clock reading, so date and time cannot fall on different sides of midnight.
  return std::string(Name) + "_" + rtl::FormatDateTime("ddddd", now) + "_" + rtl::FormatDateTime("hh:nn:ss.zzz", now);
}

std::string RemoveSpaces(std::string_view Text) {
  std::string result(Text);
  std::erase(result, ' ');
  return result;
}

std::string UpperLastSegment(std::string_view Text) {
  const std::size_t dot = Text.rfind('.');
  // "dbo.T.Id" gives "ID"; text without a dot is used whole.
  return rtl::UpperCase(dot == std::string_view::npos ? Text : Text.substr(dot + 1));
}

}  // namespace vorax
