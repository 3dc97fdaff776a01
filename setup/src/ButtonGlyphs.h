// The two-state glyphs (up, then disabled, side by side) of the main window's buttons. They are
// drawn here because form resources carry no images.
#pragma once

#include <QImage>

namespace vorax::setup {

QImage StartGlyph();   // a green arrow
QImage CancelGlyph();  // a red cross
QImage CloseGlyph();   // a green tick

}  // namespace vorax::setup
