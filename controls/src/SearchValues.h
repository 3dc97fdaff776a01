// The values that a search edit makes of a partly typed text: the first date a beginning of a
// "yyyy.mm.dd" text can stand for, and the smallest GUID whose text begins with the typed digits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "uVORAXDatabase/TGuidClass.h"

namespace vorax {

// The typed beginning of a date (year, month, day with "." between them) completed to the first
// day it can stand for, never before 1753.01.01, the first day a date-time field stores. None for
// the blank mask "    .  .  ", which searches nothing.
std::optional<std::string> CompletedSearchDate(std::string_view Text);

// The typed beginning of a GUID text (its "-" signs left out) filled with "0" digits to 32; a
// character that is no hexadecimal digit raises "Érvénytelen szám".
TGUID SmallestGuidBeginningWith(std::string_view Text);

}  // namespace vorax
