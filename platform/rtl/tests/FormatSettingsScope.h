// Restores the regional settings that a test changed.
#pragma once

#include "rtl/FormatSettings.h"

namespace rtl::testing {

class FormatSettingsScope {
 public:
  FormatSettingsScope() : saved_(FormatSettings()) {}
  ~FormatSettingsScope() { FormatSettings() = saved_; }
  FormatSettingsScope(const FormatSettingsScope&) = delete;
  FormatSettingsScope& operator=(const FormatSettingsScope&) = delete;

 private:
  TFormatSettings saved_;
};

}  // namespace rtl::testing
