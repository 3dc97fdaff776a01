// The connection text of TVORAXDatabase: "DSN=" and the data source name, then ";" and each
// parameter line in order.
#pragma once

#include <string>
#include <string_view>

namespace rtl {
class TStrings;
}

namespace vorax {

// A value holding ";", "{" or "}" is put in braces with every "}" doubled, as ODBC reads
// connection strings, so that no value can end its item and add or override a keyword (a
// password, say). A value already braced that way stays as written, and so do lines without
// "=" and every other line (no trimming; an empty line gives an empty item).
std::string BuildConnectionText(std::string_view AliasName, const rtl::TStrings& Params);

}  // namespace vorax
