// One value as the stand-in stores it: SQLite's storage classes.
#pragma once

#include <cstdint>
#include <string>

namespace sqlserver {

struct Value {
  enum class Kind { Null, Integer, Real, Text, Blob };
  Kind kind = Kind::Null;
  std::int64_t integer = 0;
  double real = 0;
  std::string bytes;  // text (Windows-1250 bytes as given) or blob

  static Value Null() { return {}; }
  static Value Integer(std::int64_t v) {
    Value x;
    x.kind = Kind::Integer;
    x.integer = v;
    return x;
  }
  static Value Real(double v) {
    Value x;
    x.kind = Kind::Real;
    x.real = v;
    return x;
  }
  static Value Text(std::string v) {
    Value x;
    x.kind = Kind::Text;
    x.bytes = std::move(v);
    return x;
  }
  static Value Blob(std::string v) {
    Value x;
    x.kind = Kind::Blob;
    x.bytes = std::move(v);
    return x;
  }
  bool IsNull() const { return kind == Kind::Null; }
};

}  // namespace sqlserver
