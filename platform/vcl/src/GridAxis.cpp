#include "GridAxis.h"

#include <algorithm>

namespace vcl::detail {

int GridAxis::Pitch(int Index) const { return std::max(0, sizes[static_cast<std::size_t>(Index)]) + line; }

int GridAxis::FixedExtent() const {
  int extent = 0;
  for (int i = 0; i < fixed; ++i) extent += Pitch(i);
  return extent;
}

std::optional<int> GridAxis::Start(int Index) const {
  if (Index < 0 || Index >= Count()) return std::nullopt;
  if (Index < fixed) {
    int start = 0;
    for (int i = 0; i < Index; ++i) start += Pitch(i);
    return start;
  }
  if (Index < first) return std::nullopt;
  int start = FixedExtent();
  for (int i = first; i < Index; ++i) start += Pitch(i);
  return start;
}

int GridAxis::At(int Position) const {
  if (Position < 0) return -1;
  int start = 0;
  for (int i = 0; i < fixed; ++i) {
    start += Pitch(i);
    if (Position < start) return i;
  }
  for (int i = first; i < Count(); ++i) {
    start += Pitch(i);
    if (Position < start) return i;
  }
  return -1;
}

int GridAxis::LastVisible() const {
  int start = FixedExtent();
  int last = first - 1;
  for (int i = first; i < Count() && start < client; ++i) {
    last = i;
    start += Pitch(i);
  }
  return last;
}

int GridAxis::LastFullyVisible() const {
  int end = FixedExtent();
  int last = first - 1;
  for (int i = first; i < Count(); ++i) {
    end += Pitch(i);
    if (end > client) break;
    last = i;
  }
  return last;
}

int GridAxis::DrawnExtent() const {
  int end = FixedExtent();
  for (int i = first; i < Count() && end < client; ++i) end += Pitch(i);
  return std::min(end, client);
}

int GridAxis::FirstShowingWhole(int Index) const {
  const int room = client - FixedExtent();
  int used = 0;
  int result = Index;
  for (int i = Index; i >= fixed; --i) {
    used += Pitch(i);
    if (used > room) break;
    result = i;
  }
  return std::max(result, fixed);
}

std::vector<GridAxis::Shown> GridAxis::ShownCells() const {
  std::vector<Shown> shown;
  int start = 0;
  const auto add = [&](int i) {
    shown.push_back({i, start, std::max(0, sizes[static_cast<std::size_t>(i)])});
    start += Pitch(i);
  };
  for (int i = 0; i < fixed && start < client; ++i) add(i);
  start = FixedExtent();
  for (int i = first; i < Count() && start < client; ++i) add(i);
  return shown;
}

}  // namespace vcl::detail
