// The message table of the data-access components: the Hungarian texts of their error codes,
// in Windows-1250. Texts that name a component or a field take it through "%s".
#pragma once

#include <cstdint>
#include <string>

namespace vorax {

// The text of an error code of the table; std::out_of_range for a code it does not hold.
const std::string& VORAXMessage(std::int32_t code);

}  // namespace vorax
