#include "controls/TVORAXNavButton.h"

#include "controls/TVORAXNavigator.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Cp1250.h"
#include "vcl/Resources.h"

namespace rtl {
template <>
const TEnumInfo& EnumInfo<vorax::TVORAXNavButtonKind>() {
  static const TEnumInfo info("TVORAXNavButtonKind", {"bkFirst", "bkPrior", "bkNext", "bkLast"});
  return info;
}
}  // namespace rtl

namespace vorax {
namespace {

struct TKindResources {
  const char* Glyph;
  int Hint;
};

// By kind: the bitmap resource (a normal and a disabled 16 x 16 image side by side, compiled in
// from controls/resources) and the string resource of the default hint.
constexpr TKindResources kKindResources[] = {
    {"VORAX_FIRST", 10001},
    {"VORAX_PRIOR", 10004},
    {"VORAX_NEXT", 10003},
    {"VORAX_LAST", 10002},
};

// The hints are string resources of the program, there whenever the buttons are.
[[maybe_unused]] const bool kHintsRegistered = [] {
  vcl::RegisterStringResource(10001, rtl::W("Első"));
  vcl::RegisterStringResource(10002, rtl::W("Utolsó"));
  vcl::RegisterStringResource(10003, rtl::W("Következő"));
  vcl::RegisterStringResource(10004, rtl::W("Előző"));
  return true;
}();

}  // namespace

const rtl::TClassInfo& TVORAXNavButton::StaticClass() {
  using T = TVORAXNavButton;
  static const rtl::TClassInfo info = rtl::TClassBuilder<T, vcl::TSpeedButton>("TVORAXNavButton")
                                          .Property("ButtonKind", &T::ButtonKind, &T::SetButtonKind)
                                          .Build();
  return info;
}

const rtl::TClassInfo& TVORAXNavButton::ClassType() const { return StaticClass(); }

TVORAXNavButton::TVORAXNavButton(TVORAXNavigator* Navigator, TVORAXNavButtonKind Kind)
    : TSpeedButton(Navigator), navigator_(Navigator), buttonKind_(Kind) {
  LoadGlyph();
}

void TVORAXNavButton::SetButtonKind(TVORAXNavButtonKind Value) {
  if (Value == buttonKind_) return;
  buttonKind_ = Value;
  LoadGlyph();
}

void TVORAXNavButton::LoadGlyph() {
  const TKindResources& resources = kKindResources[buttonKind_];
  vcl::TBitmap bitmap;
  bitmap.LoadFromResourceName(resources.Glyph);
  SetHint(vcl::LoadStr(resources.Hint));
  Glyph()->Assign(&bitmap);
  SetNumGlyphs(2);
}

void TVORAXNavButton::Click() {
  TSpeedButton::Click();
  TVORAXDataset* dataset = navigator_->Dataset();
  if (dataset == nullptr || dataset->PrepareState() <= psCacheCreated) return;
  switch (buttonKind_) {
    case bkFirst: dataset->First(); break;
    case bkPrior: dataset->Prior(); break;
    case bkNext: dataset->Next(); break;
    case bkLast: dataset->Last(); break;
  }
}

}  // namespace vorax
