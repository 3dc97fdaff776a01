// Locate: the two-way select statement finds the first row at or beyond a value in the search
// order; the window is filled forward from it, and the value's kind decides whether that row
// is an exact match.
#include <cstring>
#include <string>
#include <vector>

#include "rtl/Cp1250.h"
#include "rtl/DateTime.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/TGuidClass.h"
#include "uVORAXDatabase/TVORAXCache.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/TVORAXField.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {
namespace {

// The kinds a caller may name but this search cannot take yet.
constexpr int kSmallintKind = 2;
constexpr int kBinaryKind = 6;

// The library reports a timestamp column as 23 bytes and takes only its key's own size.
constexpr std::size_t kTimestampKeyLength = 23;

// The bytes VORAXLocate receives for a value of its kind.
struct LocateKey {
  std::vector<std::uint8_t> bytes;
  std::int32_t length = 0;
};

template <typename T>
LocateKey CopyOf(const T& value) {
  LocateKey key;
  key.bytes.resize(sizeof value);
  std::memcpy(key.bytes.data(), &value, sizeof value);
  key.length = static_cast<std::int32_t>(sizeof value);
  return key;
}

LocateKey TimestampKey(rtl::TDateTime value) {
  std::uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
  rtl::DecodeDate(value, year, month, day);
  rtl::DecodeTime(value, hour, minute, second, millisecond);
  SQL_TIMESTAMP_STRUCT record{};
  record.year = static_cast<SQLSMALLINT>(year);
  record.month = month;
  record.day = day;
  record.hour = hour;
  record.minute = minute;
  record.second = second;
  record.fraction = static_cast<SQLUINTEGER>(millisecond) * 1000000U;
  LocateKey key;
  key.bytes.assign(kTimestampKeyLength, 0);
  std::memcpy(key.bytes.data(), &record, sizeof record);
  key.length = static_cast<std::int32_t>(kTimestampKeyLength);
  return key;
}

const TGUID& GuidOf(const void* Value, TVORAXLocateKind Kind, TGUID& Object) {
  if (Kind == lkGuid) return *static_cast<const TGUID*>(Value);
  // lkGuidClass designates the GUID object itself.
  Object = static_cast<const TGuidClass*>(Value)->Guid();
  return Object;
}

}  // namespace

bool TVORAXDataset::Locate(const void* Value, TVORAXLocateKind Kind) { return InternalLocate(Value, Kind); }

bool TVORAXDataset::InternalLocate(const void* Value, TVORAXLocateKind Kind) {
  DoBeforeScroll();
  if (!options_.Contains(dsoSearchable)) {
    RaiseVORAXErrorFmt(VORAX_ERR_NOT_SEARCHABLE, VORAXMessage(VORAX_ERR_NOT_SEARCHABLE), Name(),
                       "TVORAXDataset.InternalLocate>1", Name());
  }
  LocateKey key;
  TGUID guidObject;
  switch (static_cast<int>(Kind)) {
    case lkText: {
      const char* text = static_cast<const char*>(Value);
      key.length = static_cast<std::int32_t>(std::strlen(text));
      key.bytes.assign(text, text + key.length + 1);
      break;
    }
    case lkInteger: key = CopyOf(*static_cast<const std::int32_t*>(Value)); break;
    case kSmallintKind:
      RaiseVORAXErrorFmt(VORAX_ERR_NOT_SUPPORTED_YET, VORAXMessage(VORAX_ERR_NOT_SUPPORTED_YET),
                         rtl::W("Smallint keresés"), "TVORAXDataset.InternalLocate>2", Name());
    case lkSingle: key = CopyOf(*static_cast<const float*>(Value)); break;
    case lkDouble: key = CopyOf(*static_cast<const double*>(Value)); break;
    case lkDateTime: key = TimestampKey(*static_cast<const rtl::TDateTime*>(Value)); break;
    case kBinaryKind:
      RaiseVORAXErrorFmt(VORAX_ERR_NOT_SUPPORTED_YET, VORAXMessage(VORAX_ERR_NOT_SUPPORTED_YET),
                         rtl::W("Binary keresés"), "TVORAXDataset.InternalLocate>3", Name());
    case lkGuid:
    case lkGuidClass: key = CopyOf(GuidOf(Value, Kind, guidObject)); break;
    default:
      RaiseVORAXErrorFmt(VORAX_ERR_UNSUPPORTED_DATA_TYPE, VORAXMessage(VORAX_ERR_UNSUPPORTED_DATA_TYPE),
                         std::to_string(Kind) + "/InternalLocate", "TVORAXDataset.InternalLocate>4", Name());
  }
  if (Kind == lkText && key.length == 0) {
    First();
    return false;
  }
  // Like every move, a locate writes the row being edited first instead of overwriting it.
  PostPending();
  TVORAXField* field = FieldByName(searchField_);
  currentStatement_ = selectStatement_;
  const std::int32_t length = key.length > field->Size() ? field->Size() : key.length;
  const ResultCode located = VORAXLocate(&currentStatement_, key.bytes.data(), length);
  CheckVORAXResult(htStatement, &currentStatement_, located, "TVORAXDataset.InternalLocate>5", Name());
  bof_ = false;
  FillFromLocated(located);
  bool exact = false;
  if (located != VORAX_NO_DATA) {
    switch (Kind) {
      case lkText:
        exact = rtl::AnsiUpperCase(field->GetAsString()) == rtl::AnsiUpperCase(static_cast<const char*>(Value));
        break;
      case lkInteger: exact = field->GetAsInteger() == *static_cast<const std::int32_t*>(Value); break;
      case lkSingle:
        exact = static_cast<long double>(field->GetAsFloat()) ==
                static_cast<long double>(*static_cast<const float*>(Value));
        break;
      case lkDouble: exact = field->GetAsFloat() == *static_cast<const double*>(Value); break;
      case lkDateTime: exact = field->GetAsDateTime() == *static_cast<const rtl::TDateTime*>(Value); break;
      default: exact = field->GetAsGuid() == GuidOf(Value, Kind, guidObject); break;
    }
  }
  Resync();
  DoAfterScroll();
  return exact;
}

}  // namespace vorax
