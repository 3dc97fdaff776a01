// Windows' drawing calls that take a device context; here the device context is the canvas
// that draws (or, for the measures, the canvas of a control that has no window yet).
#pragma once

#include "vcl/Canvas.h"
#include "vcl/Geometry.h"
#include "vcl/Messages.h"

namespace vcl {

// DrawFrameControl's kinds and states, with the values of Windows.
constexpr UINT DFC_BUTTON = 4;
constexpr UINT DFCS_BUTTONCHECK = 0x0000;
constexpr UINT DFCS_BUTTON3STATE = 0x0008;
constexpr UINT DFCS_CHECKED = 0x0400;

// Draws a check box (DFC_BUTTON with DFCS_BUTTONCHECK, or DFCS_BUTTON3STATE) in the classic
// look: a square as large as Rect's shorter side, centred in it, with a sunken border of two
// pixels; inside white and empty, white with a black tick for DFCS_CHECKED, or grey with a
// grey tick for DFCS_CHECKED with DFCS_BUTTON3STATE. A 13 x 13 square is the size of the
// system's check boxes. False, and nothing drawn, for any other kind or style.
bool DrawFrameControl(TCanvas& DC, const TRect& Rect, UINT Type, UINT State);

// Inverts every other pixel of Rect's outline, so that a second call takes the frame away.
bool DrawFocusRect(TCanvas& DC, const TRect& Rect);

// The measures of the canvas's font, in pixels.
struct TTextMetric {
  int tmHeight = 0;
  int tmAscent = 0;
  int tmDescent = 0;
  int tmAveCharWidth = 0;
  // The width that a synthesised bold or italic face adds to a string. Qt draws outline faces,
  // for which Windows reports none either, so it is 0.
  int tmOverhang = 0;
};

// Measures without a surface too.
bool GetTextMetrics(const TCanvas& DC, TTextMetric& TM);

}  // namespace vcl
