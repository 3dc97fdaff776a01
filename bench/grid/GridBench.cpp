// What one full repaint of a grid costs: a TCustomGrid of 40 columns and 10 rows of text cells
// (one fixed column and row, 64 x 18 pixels each) painted into an image, every cell through
// DrawCell writing its text clipped to the cell as a data grid does, against the same cells
// filled and written straight with QPainter::drawText into the same image, in the same font.
#include <benchmark/benchmark.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "BenchSupport.h"
#include "vcl/Application.h"
#include "vcl/Grids.h"
#include "vcl/QtText.h"
#include "vcl/testing/OffscreenPlatform.h"

namespace {

using bench::Check;

constexpr int kColumns = 40;
constexpr int kRows = 10;
constexpr int kCellWidth = 64;
constexpr int kCellHeight = 18;
constexpr int kCells = kColumns * kRows;

// A text of the length a data cell has.
std::string CellText(int ACol, int ARow) { return "Sor " + std::to_string(ARow) + ", oszlop " + std::to_string(ACol); }

class TTextGrid final : public vcl::TCustomGrid {
 public:
  explicit TTextGrid(rtl::TComponent* AOwner) : TCustomGrid(AOwner) {
    SetColCount(kColumns);
    SetRowCount(kRows);
    SetDefaultColWidth(kCellWidth);
    SetDefaultRowHeight(kCellHeight);
    SetScrollBars(vcl::ssNone);
    SetBounds(0, 0, kColumns * (kCellWidth + 1) + 4, kRows * (kCellHeight + 1) + 4);
  }
  int drawn = 0;

 protected:
  void DrawCell(int ACol, int ARow, const vcl::TRect& ARect, vcl::TGridDrawState) override {
    ++drawn;
    Canvas()->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, CellText(ACol, ARow));
  }
};

QImage ClientImage() { return QImage(kColumns * (kCellWidth + 1), kRows * (kCellHeight + 1), QImage::Format_RGB32); }

void GridRepaint(benchmark::State& state) {
  TTextGrid grid(nullptr);
  Check(grid.ClientWidth() == kColumns * (kCellWidth + 1) && grid.ClientHeight() == kRows * (kCellHeight + 1),
        "every cell in the client area");
  QImage image = ClientImage();
  for (auto _ : state) {
    grid.drawn = 0;
    grid.ClientWidget()->render(&image);
    if (grid.drawn != kCells) state.SkipWithError("a cell was not painted");
  }
  state.SetItemsProcessed(state.iterations() * kCells);
}

void DirectDrawText(benchmark::State& state) {
  const QFont font = vcl::TFont().ToQFont();
  const int ascent = QFontMetrics(font).ascent();
  const QColor window = vcl::ColorToQColor(vcl::clWindow);
  const QColor fixed = vcl::ColorToQColor(vcl::clBtnFace);
  QImage image = ClientImage();
  for (auto _ : state) {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int row = 0; row < kRows; ++row) {
      for (int col = 0; col < kColumns; ++col) {
        const int x = col * (kCellWidth + 1);
        const int y = row * (kCellHeight + 1);
        painter.fillRect(x, y, kCellWidth, kCellHeight, row == 0 || col == 0 ? fixed : window);
        painter.drawText(x + 2, y + 2 + ascent, vcl::ToQString(CellText(col, row)));
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kCells);
}

BENCHMARK(GridRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(DirectDrawText)->Unit(benchmark::kMicrosecond);

// Prints the grid's median time over the direct drawing's and how far each one's repetitions lay
// apart.
class GridRatios : public bench::RatioReporter {
 protected:
  void PrintRatios(const bench::RunTimes& Times) override {
    const double grid = Times.Median("GridRepaint");
    const double direct = Times.Median("DirectDrawText");
    if (grid <= 0 || direct <= 0) return;
    std::printf("one repaint of %d cells: grid / direct drawing %.3f (repetitions spread %.0f %% and %.0f %%)\n",
                kCells, grid / direct, 100 * Times.Spread("GridRepaint"), 100 * Times.Spread("DirectDrawText"));
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  try {
    vcl::testing::UseOffscreenPlatform();
    vcl::TApplication application(nullptr);
    application.Initialize();
    GridRatios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
  } catch (const std::exception& failure) {
    std::cerr << failure.what() << "\n";
    return 1;
  }
  benchmark::Shutdown();
  return 0;
}
