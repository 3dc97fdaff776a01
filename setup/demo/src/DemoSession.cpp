/*
 * Builds the texts the demo's ODBC connections and queries need; values pass through
 * ConnectionItem, and a closing bracket in a name is doubled, so a]b becomes [a]]b].
 */
#include "DemoSession.h"

#include "DemoLayout.h"

namespace vorax::setup::demo {

std::string DemoConnectionText(std::string_view password, std::string_view database) {
  using sqlserver::testing::ConnectionItem;
  std::string text =
      ConnectionItem("DSN", kDataSource) + ";" + ConnectionItem("UID", kLogin) + ";" + ConnectionItem("PWD", password);
  if (!database.empty()) text += ";" + ConnectionItem("DATABASE", database);
  return text;
}

std::string QuotedName(std::string_view name) {
  std::string quoted = "[";
  for (char c : name) {
    quoted += c;
    if (c == ']') quoted += ']';
  }
  return quoted + "]";
}

}  // namespace vorax::setup::demo
