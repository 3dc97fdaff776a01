#include "BrowseSteps.h"

#include <QTest>
#include <stdexcept>

#include "rtl/Cp1250.h"
#include "vcl/Application.h"
#include "vcl/testing/ModalSession.h"
#include "vcl/testing/UserInput.h"

namespace vorax::browse {
namespace {

using namespace vcl::testing;

vcl::TPoint Middle(const vcl::TControl& Control) { return {Control.Width() / 2, Control.Height() / 2}; }

}  // namespace

void ShowActive(TfmBrowse& Window) {
  Window.Show();
  Window.Widget()->activateWindow();
  if (!QTest::qWaitForWindowActive(Window.Widget())) throw std::runtime_error("the window did not become active");
}

void HandlePending() { vcl::Application->ProcessMessages(); }

void BrowseSteps::Search(std::string_view Utf8Text) {
  Click(*window_.seKereso, Middle(*window_.seKereso));
  PressKey(Qt::Key_Home);
  PressKey(Qt::Key_End, Qt::ShiftModifier);
  PressKey(Qt::Key_Backspace);
  HandlePending();
  TypeText(Utf8Text);
  HandlePending();
}

void BrowseSteps::PickOrder(std::string_view Utf8Entry) {
  PickFromList(*window_.icSorrend, Utf8Entry);
  HandlePending();
}

void BrowseSteps::ClickTitle(const std::string& FieldName) {
  TVORAXGrid& grid = *window_.grCikk;
  const TVORAXGridColumn* column = grid.FindColumn(FieldName);
  if (column == nullptr || !column->Visible()) throw std::invalid_argument("no visible column of " + FieldName);
  const vcl::TRect title = grid.CellRect(grid.VisibleIndexOfColumn(column->Index()) + grid.FixedCols(), 0);
  Click(grid, {title.Right - 8, (title.Top + title.Bottom) / 2});
  HandlePending();
}

void BrowseSteps::AppendToEdit(TVORAXEdit& Edit, std::string_view Utf8Text) {
  Click(Edit, Middle(Edit));
  PressKey(Qt::Key_End);
  TypeText(Utf8Text);
  HandlePending();
}

void BrowseSteps::Navigate(TVORAXNavButtonKind Kind) {
  // Four buttons side by side, each a quarter of the navigator, inside a one-pixel margin.
  const TVORAXNavigator& navigator = *window_.nvCikk;
  const int width = navigator.Width() / 4;
  Click(navigator, {static_cast<int>(Kind) * width + width / 2, navigator.Height() / 2});
  HandlePending();
}

void BrowseSteps::HideColumn(std::string_view Utf8Title, const std::function<void(TfmVORAXGridSetup&)>& WhileShown) {
  const std::string title = rtl::Utf8ToCp1250(Utf8Title);
  const ModalSession session({[&] {
    auto* dialog = dynamic_cast<TfmVORAXGridSetup*>(vcl::Application->FindComponent("fmVORAXGridSetup"));
    if (dialog == nullptr) return;
    vcl::TListBox& visible = *dialog->ListBox_Visible;
    const int line = visible.Items()->IndexOf(title);
    if (line >= 0) {
      const vcl::TRect place = visible.ItemRect(line);
      DoubleClick(visible, {place.Left + 20, (place.Top + place.Bottom) / 2});
    }
    if (WhileShown) WhileShown(*dialog);
    Click(*dialog->BitBtn1, Middle(*dialog->BitBtn1));
  }});
  const PopupMenuChooser chooser("Oszlopok beállítása");
  RightClick(*window_.grCikk, Middle(*window_.grCikk));
  HandlePending();
  if (!session.Done()) throw std::runtime_error("the column-setup dialog did not show");
}

}  // namespace vorax::browse
