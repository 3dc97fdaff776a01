// One direction of a grid's layout, its columns or its rows: the fixed cells from the client
// area's edge, then the scrolling cells from the first one shown, each cell followed by its
// grid line. Positions are client pixels along that direction.
#pragma once

#include <optional>
#include <vector>

namespace vcl::detail {

struct GridAxis {
  struct Shown {
    int index;
    int start;
    int size;
  };

  const std::vector<int>& sizes;
  int fixed;
  // The first scrolling cell shown (LeftCol or TopRow).
  int first;
  int line;
  // The client area's extent.
  int client;

  int Count() const { return static_cast<int>(sizes.size()); }
  // The cell's size with its grid line.
  int Pitch(int Index) const;
  // Where the scrolling cells begin.
  int FixedExtent() const;
  // Where cell Index begins; none when scrolling has taken it out of view.
  std::optional<int> Start(int Index) const;
  // The cell whose span (the cell and its line) holds Position; -1 for none.
  int At(int Position) const;
  // The last cell of which the client area shows a pixel, and the last it shows whole with its
  // line; first - 1 when there is none.
  int LastVisible() const;
  int LastFullyVisible() const;
  // Where the cells end, or the client area does when they go on beyond it.
  int DrawnExtent() const;
  // The first scrolling cell that shows cell Index whole at the far edge (Index itself when not
  // even that fits); for the last cell, the largest sensible value of first.
  int FirstShowingWhole(int Index) const;
  int MaxFirst() const { return FirstShowingWhole(Count() - 1); }
  // The cells the client area shows, in order: the fixed ones, then the scrolling ones.
  std::vector<Shown> ShownCells() const;
};

}  // namespace vcl::detail
