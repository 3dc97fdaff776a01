// One way of browsing the article table in a window of its own, offscreen, painted through the
// event loop as it would be on a screen: the first screen of an opened query, the last row, one
// row down. Each way is measured by the same benchmarks.
#pragma once

#include <string>

class QWidget;

namespace bench::controls {

// The window every browser shows, in pixels.
inline constexpr int kWindowWidth = 800;
inline constexpr int kWindowHeight = 600;

class Browser {
 public:
  virtual ~Browser() = default;
  // Runs the query and shows its first rows, painted.
  virtual void ShowFirstScreen() = 0;
  // Moves to the last row of the query and shows it, painted.
  virtual void ShowLast() = 0;
  // Moves one row down, as the Down key does, and paints what changed.
  virtual void StepDown() = 0;
  // The key (the query's first column) of the current row, so that the benchmarks check where
  // each walk ended.
  virtual std::string CurrentKey() = 0;
};

// Lets the event loop map a window just shown and paint it, as a screen does.
void SettleShown(QWidget& Window);
// Lets the event loop deliver what is pending, the paints of what changed among it.
void Settle();

}  // namespace bench::controls
