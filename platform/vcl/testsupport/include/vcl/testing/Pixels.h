// Looking for pictures inside rendered windows, so that no check depends on one machine's fonts.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <string>

#include "vcl/Colors.h"
#include "vcl/Font.h"

namespace vcl::testing {

// Whether Needle occurs in Haystack at some place inside Area, pixel by pixel: at most one pixel
// in twenty may differ, and none by more than Tolerance in any colour channel.
bool ContainsImage(const QImage& Haystack, const QImage& Needle, const QRect& Area, int Tolerance = 48);

// Text drawn alone in Font on Background, the way a control draws a caption, to be looked for
// in a control's image.
QImage RenderedText(const TFont& Font, const std::string& Text, TColor Background);

// The pixels differing from Background inside Area of Image.
int CountDifferentPixels(const QImage& Image, const QRect& Area, QColor Background);

}  // namespace vcl::testing
