// TGUID, the 16-byte GUID record, and TGuidClass, the GUID value that the fields exchange: made
// from its four parts or from text, written as upper-case 8-4-4-4-12 text without braces.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "rtl/Persistent.h"

namespace vorax {

struct TGUID {
  std::uint32_t D1 = 0;
  std::uint16_t D2 = 0;
  std::uint16_t D3 = 0;
  std::array<std::uint8_t, 8> D4{};
  friend bool operator==(const TGUID&, const TGUID&) = default;
};

class TGuidClass : public rtl::TObject {
 public:
  TGuidClass(std::uint32_t D1, std::uint16_t D2, std::uint16_t D3, const std::array<std::uint8_t, 8>& D4)
      : d1_(D1), d2_(D2), d3_(D3), d4_(D4) {}
  explicit TGuidClass(const TGUID& Guid) : TGuidClass(Guid.D1, Guid.D2, Guid.D3, Guid.D4) {}
  // From text whose "-" signs, wherever they stand, are ignored: the rest must be 32
  // hexadecimal digits (-70029 otherwise; a bad digit raises "Érvénytelen szám").
  static std::unique_ptr<TGuidClass> CreateGuidFromString(std::string_view Text);

  std::uint32_t D1() const { return d1_; }
  std::uint16_t D2() const { return d2_; }
  std::uint16_t D3() const { return d3_; }
  const std::array<std::uint8_t, 8>& D4() const { return d4_; }
  TGUID Guid() const { return TGUID{d1_, d2_, d3_, d4_}; }

  // 36 characters: 8-4-4-4-12 upper-case hexadecimal digits.
  std::string ToString() const;

  // The 16-byte layout of ODBC's SQLGUID: D1, D2, D3 little-endian, then D4 in order.
  static constexpr std::size_t kRecordSize = 16;
  void ToRecord(std::uint8_t* Record) const;
  static std::unique_ptr<TGuidClass> FromRecord(const std::uint8_t* Record);

 private:
  std::uint32_t d1_;
  std::uint16_t d2_;
  std::uint16_t d3_;
  std::array<std::uint8_t, 8> d4_;
};

}  // namespace vorax
