/*
 * Doubles single quotes so that text fits inside a SQL literal: it's becomes it''s.
 */
#include "SqlLiteral.h"

namespace vorax::setup {

std::string SqlStringContent(std::string_view text) {
  std::string content;
  content.reserve(text.size());
  for (char c : text) {
    content += c;
    if (c == '\'') content += '\'';
  }
  return content;
}

}  // namespace vorax::setup
