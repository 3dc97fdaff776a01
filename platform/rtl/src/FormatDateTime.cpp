#include <charconv>
#include <cstdint>

#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"

namespace rtl {
namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

class DateTimeFormatter {
 public:
  explicit DateTimeFormatter(TDateTime value) : value_(value) {}

  std::string Run(std::string_view format) {
    Append(format.empty() ? std::string_view("c") : format);
    return out_;
  }

 private:
  // At least `digits` digits, zero-padded.
  void Number(int value, int digits) {
    char text[12];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    const auto length = static_cast<int>(end - text);
    if (length < digits) out_.append(static_cast<std::size_t>(digits - length), '0');
    out_.append(text, static_cast<std::size_t>(length));
  }

  void Append(std::string_view format) {
    // A format that names the short or long date format inside itself goes one level deep only.
    if (depth_ >= 2) return;
    ++depth_;
    const auto& settings = FormatSettings();
    char lastLetter = ' ';
    std::size_t i = 0;
    while (i < format.size()) {
      const char starter = format[i];
      char token = Upper(starter);
      if (token >= 'A' && token <= 'Z') {
        if (token == 'M' && lastLetter == 'H') token = 'N';
        lastLetter = token;
      }
      std::size_t count = 1;
      ++i;
      if (token >= 'A' && token <= 'Z') {
        while (i < format.size() && format[i] == starter) {
          ++count;
          ++i;
        }
      }
      const int n = static_cast<int>(count);
      switch (token) {
        case 'Y':
          DecodeDateParts();
          if (n <= 2) {
            Number(year_ % 100, 2);
          } else {
            Number(year_, 4);
          }
          break;
        case 'M':
          DecodeDateParts();
          if (n <= 2) {
            Number(month_, n);
          } else if (month_ >= 1) {
            out_ += (n == 3 ? settings.ShortMonthNames : settings.LongMonthNames)[month_ - 1u];
          }
          break;
        case 'D':
          DecodeDateParts();
          if (n <= 2) {
            Number(day_, n);
          } else if (n <= 4) {
            if (month_ >= 1) out_ += (n == 3 ? settings.ShortDayNames : settings.LongDayNames)[DayOfWeek()];
          } else {
            Append(n == 5 ? settings.ShortDateFormat : settings.LongDateFormat);
          }
          break;
        case 'H':
          DecodeTimeParts();
          Number(hour_, n > 2 ? 2 : n);
          break;
        case 'N':
          DecodeTimeParts();
          Number(minute_, n > 2 ? 2 : n);
          break;
        case 'S':
          DecodeTimeParts();
          Number(second_, n > 2 ? 2 : n);
          break;
        case 'Z':
          DecodeTimeParts();
          Number(millisecond_, n > 3 ? 3 : n);
          break;
        case 'T': Append(n == 1 ? settings.ShortTimeFormat : settings.LongTimeFormat); break;
        case 'C':
          Append(settings.ShortDateFormat);
          DecodeTimeParts();
          if (hour_ != 0 || minute_ != 0 || second_ != 0) {
            out_ += ' ';
            Append(settings.LongTimeFormat);
          }
          break;
        case '/': out_ += settings.DateSeparator; break;
        case ':': out_ += settings.TimeSeparator; break;
        case '"':
        case '\'': {
          const std::size_t close = format.find(starter, i);
          const std::size_t end = close == std::string_view::npos ? format.size() : close;
          out_ += format.substr(i, end - i);
          i = close == std::string_view::npos ? end : end + 1;
          break;
        }
        default: out_.append(count, starter); break;
      }
    }
    --depth_;
  }

  void DecodeDateParts() {
    if (!dateDecoded_) DecodeDate(value_, year_, month_, day_);
    dateDecoded_ = true;
  }
  void DecodeTimeParts() {
    if (!timeDecoded_) DecodeTime(value_, hour_, minute_, second_, millisecond_);
    timeDecoded_ = true;
  }
  // 0 is Sunday; day 0 (1899-12-30) was a Saturday.
  std::size_t DayOfWeek() const {
    const auto days = static_cast<std::int64_t>(EncodeDate(year_, month_, day_));
    return static_cast<std::size_t>(((days + 6) % 7 + 7) % 7);
  }

  TDateTime value_;
  std::string out_;
  int depth_ = 0;
  bool dateDecoded_ = false;
  bool timeDecoded_ = false;
  std::uint16_t year_ = 0, month_ = 0, day_ = 0;
  std::uint16_t hour_ = 0, minute_ = 0, second_ = 0, millisecond_ = 0;
};

}  // namespace

std::string FormatDateTime(std::string_view format, TDateTime value) { return DateTimeFormatter(value).Run(format); }

std::string DateToStr(TDateTime value) { return FormatDateTime("ddddd", value); }
std::string TimeToStr(TDateTime value) { return FormatDateTime("tt", value); }
std::string DateTimeToStr(TDateTime value) { return FormatDateTime("c", value); }

}  // namespace rtl
