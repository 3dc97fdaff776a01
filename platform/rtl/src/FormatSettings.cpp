#include "rtl/FormatSettings.h"

#include "rtl/Cp1250.h"

namespace rtl {

TFormatSettings HungarianFormatSettings() {
  return TFormatSettings{
      .DecimalSeparator = ',',
      .ThousandSeparator = '\xA0',  // no-break space
      .DateSeparator = '.',
      .TimeSeparator = ':',
      .ShortDateFormat = "yyyy. MM. dd.",
      .LongDateFormat = "yyyy. MMMM d.",
      .ShortTimeFormat = "H:mm",
      .LongTimeFormat = "H:mm:ss",
      .ShortMonthNames = {W("jan."), W("febr."), W("márc."), W("ápr."), W("máj."), W("jún."), W("júl."), W("aug."),
                          W("szept."), W("okt."), W("nov."), W("dec.")},
      .LongMonthNames = {W("január"), W("február"), W("március"), W("április"), W("május"), W("június"), W("július"),
                         W("augusztus"), W("szeptember"), W("október"), W("november"), W("december")},
      .ShortDayNames = {W("V"), W("H"), W("K"), W("Sze"), W("Cs"), W("P"), W("Szo")},
      .LongDayNames = {W("vasárnap"), W("hétfő"), W("kedd"), W("szerda"), W("csütörtök"), W("péntek"), W("szombat")},
      .TwoDigitYearCenturyWindow = 50,
  };
}

TFormatSettings& FormatSettings() {
  static TFormatSettings settings = HungarianFormatSettings();
  return settings;
}

}  // namespace rtl
