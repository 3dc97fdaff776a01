#include <cstdint>
#include <cstring>

#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"

namespace rtl {
namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// A character written as it stands: no letter, separator or quotation mark.
bool IsPlain(char c) {
  const char upper = Upper(c);
  return !(upper >= 'A' && upper <= 'Z') && c != '/' && c != ':' && c != '"' && c != '\'';
}

// The text being made: kept on the stack while it is as short as dates and times are, so that
// each letter and separator costs a byte written, not an append to a string; a longer text
// goes on in a string.
class TextOut {
 public:
  void Put(char c) {
    if (used_ == sizeof small_) Spill();
    small_[used_++] = c;
  }
  void Put(std::size_t count, char c) {
    for (std::size_t i = 0; i < count; ++i) Put(c);
  }
  // Room for `count` more characters, no more than the stack holds, which the caller fills.
  char* Room(std::size_t count) {
    if (count > sizeof small_ - used_) Spill();
    char* room = small_ + used_;
    used_ += count;
    return room;
  }
  void Put(std::string_view text) {
    if (text.size() > sizeof small_ - used_) {
      Spill();
      if (text.size() > sizeof small_) {
        long_.append(text);
        return;
      }
    }
    std::memcpy(small_ + used_, text.data(), text.size());
    used_ += text.size();
  }
  std::string Take() {
    if (long_.empty()) return std::string(small_, used_);
    Spill();
    return std::move(long_);
  }

 private:
  void Spill() {
    long_.append(small_, used_);
    used_ = 0;
  }

  char small_[32];
  std::size_t used_ = 0;
  std::string long_;
};

class DateTimeFormatter {
 public:
  explicit DateTimeFormatter(TDateTime value) : value_(value) {}

  std::string Run(std::string_view format) {
    Append(format.empty() ? std::string_view("c") : format);
    return out_.Take();
  }

 private:
  // At least `digits` (up to 4) digits, zero-padded. The parts are 16-bit, so five digits at
  // most, written from the last.
  void Number(std::uint16_t value, int digits) {
    const int length = value < 10 ? 1 : value < 100 ? 2 : value < 1000 ? 3 : value < 10000 ? 4 : 5;
    const int width = length < digits ? digits : length;
    char* const first = out_.Room(static_cast<std::size_t>(width));
    char* last = first + width;
    unsigned rest = value;
    do {
      *--last = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest > 0);
    while (last > first) *--last = '0';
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
            Number(static_cast<std::uint16_t>(year_ % 100), 2);
          } else {
            Number(year_, 4);
          }
          break;
        case 'M':
          DecodeDateParts();
          if (n <= 2) {
            Number(month_, n);
          } else if (month_ >= 1) {
            out_.Put((n == 3 ? settings.ShortMonthNames : settings.LongMonthNames)[month_ - 1u]);
          }
          break;
        case 'D':
          DecodeDateParts();
          if (n <= 2) {
            Number(day_, n);
          } else if (n <= 4) {
            if (month_ >= 1) out_.Put((n == 3 ? settings.ShortDayNames : settings.LongDayNames)[DayOfWeek()]);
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
            out_.Put(' ');
            Append(settings.LongTimeFormat);
          }
          break;
        case '/': out_.Put(settings.DateSeparator); break;
        case ':': out_.Put(settings.TimeSeparator); break;
        case '"':
        case '\'': {
          const std::size_t close = format.find(starter, i);
          const std::size_t end = close == std::string_view::npos ? format.size() : close;
          out_.Put(format.substr(i, end - i));
          i = close == std::string_view::npos ? end : end + 1;
          break;
        }
        default:
          if (IsPlain(starter)) {
            // The plain characters that follow go with it in one piece.
            const std::size_t first = i - 1;
            while (i < format.size() && IsPlain(format[i])) ++i;
            out_.Put(format.substr(first, i - first));
          } else {
            out_.Put(count, starter);
          }
          break;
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
  TextOut out_;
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
