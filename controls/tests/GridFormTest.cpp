// The grid in form resources: read with its columns and laid out once, when loading ends; the
// column-setup item added to the popup menu; written back with every column property, and the
// three published defaults that a new grid does not have.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "controls/TVORAXGrid.h"
#include "controls/VORAXControls.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Cp1250.h"
#include "rtl/FormReader.h"
#include "rtl/FormWriter.h"
#include "vcl/Create.h"
#include "vcl/Form.h"
#include "vcl/FormResources.h"
#include "vcl/Menus.h"
#include "vcl/testing/ApplicationTest.h"
#include "vcl/testing/UserInput.h"

namespace vorax::testing {
namespace {

using vcl::testing::ApplicationTest;

// A grid that counts its layout passes.
class TCountingGrid : public TVORAXGrid {
 public:
  explicit TCountingGrid(rtl::TComponent* AOwner) : TVORAXGrid(AOwner) {}
  static const rtl::TClassInfo& StaticClass() {
    static const rtl::TClassInfo info = rtl::TClassBuilder<TCountingGrid, TVORAXGrid>("TCountingGrid").Build();
    return info;
  }
  const rtl::TClassInfo& ClassType() const override { return StaticClass(); }

  void UpdateColumnWidths() override {
    ++layouts;
    TVORAXGrid::UpdateColumnWidths();
  }
  int layouts = 0;
};

class TGridMenuForm : public vcl::TForm {
 public:
  explicit TGridMenuForm(rtl::TComponent* AOwner) : TForm(AOwner) {}
  static const rtl::TClassInfo& StaticClass() {
    using T = TGridMenuForm;
    static const rtl::TClassInfo info = rtl::TClassBuilder<T, vcl::TForm>("TGridMenuForm")
                                            .Field("pmGrid", &T::pmGrid)
                                            .Field("miEgy", &T::miEgy)
                                            .Field("miKetto", &T::miKetto)
                                            .Field("grdPartner", &T::grdPartner)
                                            .Build();
    return info;
  }
  const rtl::TClassInfo& ClassType() const override { return StaticClass(); }

  vcl::TPopupMenu* pmGrid = nullptr;
  vcl::TMenuItem* miEgy = nullptr;
  vcl::TMenuItem* miKetto = nullptr;
  TCountingGrid* grdPartner = nullptr;
};

class TGridPlainForm : public vcl::TForm {
 public:
  explicit TGridPlainForm(rtl::TComponent* AOwner) : TForm(AOwner) {}
  static const rtl::TClassInfo& StaticClass() {
    static const rtl::TClassInfo info = rtl::TClassBuilder<TGridPlainForm, vcl::TForm>("TGridPlainForm").Build();
    return info;
  }
  const rtl::TClassInfo& ClassType() const override { return StaticClass(); }
};

const bool registered = [] {
  InitializeVORAXControls();
  vcl::RegisterFormResource("TGridMenuForm", rtl::W(R"(object GridMenuForm: TGridMenuForm
  ClientHeight = 200
  ClientWidth = 360
  object pmGrid: TPopupMenu
    object miEgy: TMenuItem
      Caption = 'Egy'
    end
    object miKetto: TMenuItem
      Caption = 'Kettő'
    end
  end
  object grdPartner: TCountingGrid
    Left = 8
    Top = 8
    Width = 340
    Height = 180
    AllowRightClickToSetup = True
    PopupMenu = pmGrid
    Columns = <
      item
        DisplayLabel = 'Azonosító'
        FieldName = 'ID'
        Width = 40
      end
      item
        FieldName = 'Nev'
        Visible = False
        Width = 120
      end
      item
        Alignment = faRight
        Check.CheckColumn = True
        Check.ValueChecked = 'I'
        FieldName = 'Osszeg'
        Width = 80
      end>
  end
end
)"));
  vcl::RegisterFormResource("TGridPlainForm", rtl::W(R"(object GridPlainForm: TGridPlainForm
  ClientHeight = 200
  ClientWidth = 360
  object grdPlain: TVORAXGrid
    Left = 8
    Top = 8
    Width = 340
    Height = 180
    AllowRightClickToSetup = True
  end
end
)"));
  return true;
}();

// The captions of a menu's items.
QStringList Captions(const vcl::TMenuItem& Items) {
  QStringList captions;
  for (int i = 0; i < Items.Count(); ++i)
    captions << QString::fromStdString(rtl::Cp1250ToUtf8(Items.Items(i)->Caption()));
  return captions;
}

using GridForms = ApplicationTest;

TEST_F(GridForms, AGridReadWithItsColumnsIsLaidOutOnceWhenLoadingEnds) {
  const std::unique_ptr<TGridMenuForm> form(vcl::Create<TGridMenuForm>(nullptr));
  TCountingGrid& grid = *form->grdPartner;
  EXPECT_EQ(grid.layouts, 1);
  ASSERT_EQ(grid.Columns()->Count(), 3);
  EXPECT_EQ(grid.ColCount(), 2) << "the visible columns";
  EXPECT_EQ(grid.ColWidths(0), 40);
  EXPECT_EQ(grid.ColWidths(1), 80);
  const TVORAXGridColumn& osszeg = *grid.Columns()->GetColumn(2);
  EXPECT_EQ(osszeg.GetAlignment(), faRight);
  EXPECT_TRUE(osszeg.Check()->CheckColumn);
  EXPECT_EQ(osszeg.Check()->ValueChecked, "I");
  EXPECT_EQ(grid.Columns()->GetColumn(0)->DisplayLabel, rtl::W("Azonosító"));
}

TEST_F(GridForms, TheColumnSetupItemFollowsTheItemsOfThePopupMenu) {
  const std::unique_ptr<TGridMenuForm> form(vcl::Create<TGridMenuForm>(nullptr));
  EXPECT_EQ(Captions(*form->pmGrid->Items()), (QStringList{"Egy", "Kettő", "-", "&Oszlopok beállítása"}));
  EXPECT_EQ(form->pmGrid->Items()->Items(3)->Owner(), form->pmGrid);

  const std::unique_ptr<TGridPlainForm> plain(vcl::Create<TGridPlainForm>(nullptr));
  auto& grid = *static_cast<TVORAXGrid*>(plain->FindComponent("grdPlain"));
  ASSERT_NE(grid.PopupMenu(), nullptr);
  EXPECT_EQ(grid.PopupMenu()->Owner(), &grid);
  EXPECT_EQ(Captions(*grid.PopupMenu()->Items()), (QStringList{"&Oszlopok beállítása"}));

  plain->Show();
  vcl::testing::PopupMenuChooser chooser("-");
  vcl::testing::RightClick(grid, {30, 30});
  ASSERT_EQ(chooser.Menus().size(), 1u);
  EXPECT_EQ(chooser.Menus()[0], (QStringList{"Oszlopok beállítása"})) << "a right click shows it";
}

TEST_F(GridForms, AGridIsWrittenWithEveryColumnPropertyAndReadBackAlike) {
  const std::unique_ptr<TGridMenuForm> form(vcl::Create<TGridMenuForm>(nullptr));
  TCountingGrid& grid = *form->grdPartner;
  grid.SetFixedCols(1);
  grid.SetDefaultRowHeight(24);
  grid.SetAlign(vcl::alBottom);
  grid.SetParentShowHint(false);
  grid.Columns()->GetColumn(0)->DisplayWidth = 7;
  grid.Columns()->GetColumn(0)->GetFont()->SetHeight(-13);
  const std::string written = rtl::WriteComponentResource(grid);
  for (const char* expected :
       {"Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing, "
        "goRowSelect]",
        "Color = clWindow", "Font.Name = ", "Width = 40", "DisplayWidth = 7", "Visible = False",
        "Check.CheckColumn = False", "Check.ValueUnchecked = ''", "Align = alBottom", "ParentShowHint = False"}) {
    EXPECT_NE(written.find(expected), std::string::npos) << expected << " in\n" << written;
  }
  for (const char* absent : {"DefaultRowHeight", "FixedCols", "TitleFont"}) {
    EXPECT_EQ(written.find(absent), std::string::npos) << absent << " in\n" << written;
  }
  const std::size_t columnsStart = written.find("Columns = <");
  const std::string columns = written.substr(columnsStart, written.find("end>") - columnsStart);
  EXPECT_EQ(columns.find("Visible = True"), std::string::npos) << "Visible's default is not written";

  TCountingGrid again(nullptr);
  rtl::ReadComponentResource(again, written, "written");
  EXPECT_EQ(again.FixedCols(), 0) << "1 was the declared default, so not written";
  EXPECT_EQ(again.DefaultRowHeight(), 18) << "24 was the declared default, so not written";
  EXPECT_EQ(again.Align(), vcl::alBottom);
  EXPECT_FALSE(again.ParentShowHint());
  ASSERT_EQ(again.Columns()->Count(), 3);
  // A font written as the grid's own is read without a change, so it goes on following the grid's.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(again.Columns()->GetColumn(i)->AssignedValues(),
              (i == 0 ? TVORAXGridColumnValues{cvColor, cvWidth, cvFont} : TVORAXGridColumnValues{cvColor, cvWidth}))
        << i;
    EXPECT_EQ(again.Columns()->GetColumn(i)->GetWidth(), grid.Columns()->GetColumn(i)->GetWidth()) << i;
  }
  EXPECT_EQ(again.Columns()->GetColumn(0)->GetFont()->Height(), -13);
  EXPECT_EQ(again.Columns()->GetColumn(0)->DisplayWidth, 7);
}

}  // namespace
}  // namespace vorax::testing
