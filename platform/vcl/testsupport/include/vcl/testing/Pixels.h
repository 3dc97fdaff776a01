// Looking for pictures inside rendered windows, so that no check depends on one machine's fonts.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

namespace vcl::testing {

// Whether Needle occurs in Haystack at some place inside Area, pixel by pixel: at most one pixel
// in twenty may differ, and none by more than Tolerance in any colour channel.
bool ContainsImage(const QImage& Haystack, const QImage& Needle, const QRect& Area, int Tolerance = 48);

// The pixels differing from Background inside Area of Image.
int CountDifferentPixels(const QImage& Image, const QRect& Area, QColor Background);

}  // namespace vcl::testing
