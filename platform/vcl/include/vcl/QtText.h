// The one crossing of text between the system (Windows-1250 bytes) and Qt (Unicode).
#pragma once

#include <string>
#include <string_view>

#include <QString>

#include "rtl/Cp1250.h"

namespace vcl {

inline QString ToQString(std::string_view Text) { return QString::fromStdString(rtl::Cp1250ToUtf8(Text)); }
inline std::string FromQString(const QString& Text) { return rtl::Utf8ToCp1250(Text.toStdString()); }

}  // namespace vcl
