/*
 * Parses dates, times and both together, using the separators, field order and century window from
 * FormatSettings. A Scanner moves through the text while ScanDate and ScanTime take their fields
 * from it, returning nullopt when the text does not fit. The public functions then require the
 * scanner to be at the end, so text left over is an error and raises EConvertError.
 */
#include <cstdint>
#include <optional>

#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"

namespace rtl {
namespace {

enum class DateOrder { MDY, DMY, YMD };

// The order of the first of the letters d, m and y in the short date format.
DateOrder OrderOf(std::string_view format) {
  for (char c : format) {
    // Clearing bit 0x20 folds lower-case letters to upper case, so d and D match alike.
    switch (c & 0xDF) {
      case 'Y': return DateOrder::YMD;
      case 'M': return DateOrder::MDY;
      case 'D': return DateOrder::DMY;
      default: break;
    }
  }
  return DateOrder::MDY;
}

// A cursor over the caller's characters, which must outlive it. A failed read does not restore the
// position, so a second attempt needs a new Scanner.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }

  void Blanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  // Up to four digits after blanks.
  bool Number(int& value, int& digits) {
    Blanks();
    const std::size_t start = pos_;
    value = 0;
    // The limit is on the value, so leading zeros do not use it up: 12345 stops after 1234, while
    // 00012 is read whole and reports five digits.
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9' && value < 1000) {
      value = value * 10 + (text_[pos_++] - '0');
    }
    digits = static_cast<int>(pos_ - start);
    return digits > 0;
  }
  bool Char(char c) {
    Blanks();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

int CurrentYear() {
  std::uint16_t year = 0;
  std::uint16_t month = 0;
  std::uint16_t day = 0;
  DecodeDate(Now(), year, month, day);
  return year;
}

// Turns a refused date or time into nullopt, so that StrToDateTime can still try another reading.
// Other exceptions pass through.
std::optional<TDateTime> Encode(auto encode) {
  try {
    return encode();
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

std::optional<TDateTime> ScanDate(Scanner& s) {
  const auto& settings = FormatSettings();
  const char separator = settings.DateSeparator;
  int n1 = 0;
  int n2 = 0;
  int n3 = 0;
  int l1 = 0;
  int l2 = 0;
  int l3 = 0;
  if (!(s.Number(n1, l1) && s.Char(separator) && s.Number(n2, l2))) return std::nullopt;
  const DateOrder order = OrderOf(settings.ShortDateFormat);
  int year = 0;
  int month = 0;
  int day = 0;
  if (s.Char(separator)) {
    if (!s.Number(n3, l3)) return std::nullopt;
    // Counts the digits as written, so 04 is a short year but 0004 means the year 4.
    int yearDigits = l3;
    switch (order) {
      case DateOrder::MDY:
        year = n3;
        month = n1;
        day = n2;
        break;
      case DateOrder::DMY:
        year = n3;
        month = n2;
        day = n1;
        break;
      case DateOrder::YMD:
        year = n1;
        month = n2;
        day = n3;
        yearDigits = l1;
        break;
    }
    if (yearDigits <= 2) {
      // Puts a short year into the hundred years that start at centuryBase. With current year 2024
      // and a window of 50 the base is 1974: 80 becomes 1980, while 30 becomes 1930, lies below
      // the base and moves to 2030. A window of 0 keeps the current century.
      const int centuryBase = CurrentYear() - settings.TwoDigitYearCenturyWindow;
      year += centuryBase / 100 * 100;
      if (settings.TwoDigitYearCenturyWindow > 0 && year < centuryBase) year += 100;
    }
  } else {
    year = CurrentYear();
    // With two numbers only, YMD reads as month then day, the same as MDY.
    const bool dayFirst = order == DateOrder::DMY;
    day = dayFirst ? n1 : n2;
    month = dayFirst ? n2 : n1;
  }
  s.Char(separator);  // a closing separator, as in "2004. 03. 15."
  s.Blanks();
  return Encode([&] { return EncodeDate(year, month, day); });
}

std::optional<TDateTime> ScanTime(Scanner& s) {
  const auto& settings = FormatSettings();
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int digits = 0;
  // An hour alone is enough; the parts left out stay 0.
  if (!s.Number(hour, digits)) return std::nullopt;
  if (s.Char(settings.TimeSeparator)) {
    if (!s.Number(minute, digits)) return std::nullopt;
    if (s.Char(settings.TimeSeparator)) {
      if (!s.Number(second, digits)) return std::nullopt;
      // The settings' decimal separator, or the point of the fixed display form.
      if (s.Char(settings.DecimalSeparator) || s.Char('.')) {
        // The digits are a count of milliseconds, not a fraction: .5 means 5 ms.
        if (!s.Number(millisecond, digits)) return std::nullopt;
      }
    }
  }
  s.Blanks();
  return Encode([&] { return EncodeTime(hour, minute, second, millisecond); });
}

[[noreturn]] void Invalid(const char* what, std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid " + what);
}

}  // namespace

TDateTime StrToDate(std::string_view text) {
  Scanner s(text);
  const auto date = ScanDate(s);
  if (!date || !s.AtEnd()) Invalid("date", text);
  return *date;
}

TDateTime StrToTime(std::string_view text) {
  Scanner s(text);
  const auto time = ScanTime(s);
  if (!time || !s.AtEnd()) Invalid("time", text);
  return *time;
}

TDateTime StrToDateTime(std::string_view text) {
  Scanner s(text);
  if (const auto date = ScanDate(s)) {
    // A date with nothing after it gets time 0.0.
    std::optional<TDateTime> time = 0.0;
    if (!s.AtEnd()) time = ScanTime(s);
    // Before day zero the time of day counts away from zero: date -2 with time 0.25 gives -2.25.
    if (time && s.AtEnd()) return *date >= 0 ? *date + *time : *date - *time;
  }
  // The text may be a time alone, so it is read again from its start.
  Scanner timeOnly(text);
  const auto time = ScanTime(timeOnly);
  if (!time || !timeOnly.AtEnd()) Invalid("date and time", text);
  return *time;
}

}  // namespace rtl
