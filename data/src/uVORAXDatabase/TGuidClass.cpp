#include "uVORAXDatabase/TGuidClass.h"

#include <algorithm>
#include <span>

#include "HexText.h"
#include "rtl/Format.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {

std::unique_ptr<TGuidClass> TGuidClass::CreateGuidFromString(std::string_view Text) {
  std::string digits;
  std::copy_if(Text.begin(), Text.end(), std::back_inserter(digits), [](char c) { return c != '-'; });
  if (digits.size() != 32) {
    RaiseVORAXErrorFmt(VORAX_ERR_INVALID_GUID, VORAXMessage(VORAX_ERR_INVALID_GUID), digits,
                       "TGuidClass.CreateGuidFromString>1", "");
  }
  const std::string_view all(digits);
  std::array<std::uint8_t, 8> d4{};
  const auto d1 = HexToInt(all.substr(0, 8));
  const auto d2 = static_cast<std::uint16_t>(HexToInt(all.substr(8, 4)));
  const auto d3 = static_cast<std::uint16_t>(HexToInt(all.substr(12, 4)));
  HexToBuf(all.substr(16, 16), std::span<std::uint8_t, 8>(d4));
  return std::make_unique<TGuidClass>(d1, d2, d3, d4);
}

std::string TGuidClass::ToString() const {
  std::string text = rtl::Format("%.8x-%.4x-%.4x-%.2x%.2x-", d1_, d2_, d3_, d4_[0], d4_[1]);
  for (std::size_t i = 2; i < d4_.size(); ++i) text += rtl::Format("%.2x", d4_[i]);
  return text;
}

void TGuidClass::ToRecord(std::uint8_t* Record) const {
  for (int i = 0; i < 4; ++i) Record[i] = static_cast<std::uint8_t>(d1_ >> (8 * i));
  for (int i = 0; i < 2; ++i) Record[4 + i] = static_cast<std::uint8_t>(d2_ >> (8 * i));
  for (int i = 0; i < 2; ++i) Record[6 + i] = static_cast<std::uint8_t>(d3_ >> (8 * i));
  std::copy(d4_.begin(), d4_.end(), Record + 8);
}

std::unique_ptr<TGuidClass> TGuidClass::FromRecord(const std::uint8_t* Record) {
  std::uint32_t d1 = 0;
  for (int i = 3; i >= 0; --i) d1 = (d1 << 8) | Record[i];
  const auto d2 = static_cast<std::uint16_t>(Record[4] | (Record[5] << 8));
  const auto d3 = static_cast<std::uint16_t>(Record[6] | (Record[7] << 8));
  std::array<std::uint8_t, 8> d4{};
  std::copy(Record + 8, Record + 16, d4.begin());
  return std::make_unique<TGuidClass>(d1, d2, d3, d4);
}

}  // namespace vorax
