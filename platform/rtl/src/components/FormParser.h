// The syntax tree of a text form resource and its parser (internal to the reader).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rtl::form {

struct TPropertyNode;

// "item ... end" of a collection value.
struct TItemNode {
  int line = 0;
  std::vector<TPropertyNode> properties;
};

struct TValue {
  enum class Kind { Integer, Float, String, Identifier, Set, List, Collection };
  Kind kind = Kind::Integer;
  int line = 0;
  std::int64_t integer = 0;
  double real = 0;
  std::string text;                // String (Windows-1250 bytes), Identifier
  std::vector<std::string> names;  // Set
  std::vector<TValue> list;        // List: "( ... )"
  std::vector<TItemNode> items;    // Collection: "< ... >"
};

// "Path = value"; Path may be dotted ("Font.Style").
struct TPropertyNode {
  int line = 0;
  std::string path;
  TValue value;
};

// "object Name: TClass" (or "inherited ...") with its properties, then its nested objects.
struct TObjectNode {
  int line = 0;
  bool inherited = false;
  std::string name;  // empty for an unnamed component
  std::string className;
  std::vector<TPropertyNode> properties;
  std::vector<TObjectNode> children;
};

// Raises EReadError naming the resource and line for text that is not a form resource.
TObjectNode ParseFormResource(std::string_view text, const std::string& resourceName);

}  // namespace rtl::form
