#include "vcl/ComboBox.h"

#include <QAbstractItemView>
#include <QLineEdit>

#include "ComboWidget.h"
#include "DepthCount.h"
#include "EditWidget.h"
#include "Guard.h"
#include "ItemStrings.h"
#include "Published.h"
#include "rtl/Cp1250.h"
#include "vcl/QtText.h"

template <>
const rtl::TEnumInfo& rtl::EnumInfo<vcl::TComboBoxStyle>() {
  static const TEnumInfo info("TComboBoxStyle", {"csDropDown", "csDropDownList"});
  return info;
}

namespace vcl {

const rtl::TClassInfo& TCustomComboBox::StaticClass() {
  static const rtl::TClassInfo info = rtl::TClassBuilder<TCustomComboBox, TWinControl>("TCustomComboBox").Build();
  return info;
}

const rtl::TClassInfo& TCustomComboBox::ClassType() const { return StaticClass(); }

TCustomComboBox::TCustomComboBox(rtl::TComponent* AOwner) : TWinControl(AOwner, new detail::ComboWidget) {
  auto& combo = static_cast<detail::ComboWidget&>(Combo());
  SetControlStyle({});
  SetTabStop(true);
  SetBounds(0, 0, 145, 21);
  combo.setInsertPolicy(QComboBox::NoInsert);
  combo.setMaxVisibleItems(dropDownCount_);
  SetStyle(csDropDown);
  items_ = std::make_unique<detail::ItemStrings>(detail::ItemStrings::View{
      [this](int Index, const std::string& Text) {
        ByProgram([&] {
          // A Windows combo box selects nothing by itself; Qt selects the first line it gets.
          const int selected = Combo().currentIndex();
          const QString typed = Combo().currentText();
          Combo().insertItem(Index, ToQString(Text));
          Combo().setItemData(Index, QSize(0, itemHeight_), Qt::SizeHintRole);
          if (selected < 0) {
            Combo().setCurrentIndex(-1);
            if (Combo().isEditable()) Combo().setEditText(typed);
          }
        });
      },
      [this](int Index) { ByProgram([&] { Combo().removeItem(Index); }); },
      [this](int Index, const std::string& Text) { Combo().setItemText(Index, ToQString(Text)); },
      [this] { ByProgram([&] { Combo().clear(); }); },
  });
  combo.OnDropDown = [this] { detail::Guarded(this, [this] { DropDown(); }); };
  // The user's pick: the list's selection notification of Windows.
  QObject::connect(&combo, &QComboBox::activated, Widget(), [this] {
    detail::Guarded(this, [this] {
      Click();
      Change();
    });
  });
  QObject::connect(&combo, &QComboBox::editTextChanged, Widget(), [this] {
    if (programChanges_ == 0 && Combo().lineEdit() != nullptr && Combo().lineEdit()->isModified()) {
      detail::Guarded(this, [this] { Change(); });
    }
  });
}

TCustomComboBox::~TCustomComboBox() = default;

QComboBox& TCustomComboBox::Combo() const { return *static_cast<QComboBox*>(Widget()); }

template <typename Step>
void TCustomComboBox::ByProgram(Step&& step) {
  const detail::DepthCount change(programChanges_);
  step();
}

rtl::TStrings* TCustomComboBox::Items() const { return items_.get(); }

int TCustomComboBox::ItemIndex() { return static_cast<int>(Perform(CB_GETCURSEL, 0, 0)); }

void TCustomComboBox::SetItemIndex(int Value) { Perform(CB_SETCURSEL, static_cast<WPARAM>(Value), 0); }

void TCustomComboBox::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case CB_GETCURSEL: Message.Result = Combo().currentIndex(); return;
    case CB_SETCURSEL: {
      const int index = static_cast<int>(static_cast<std::intptr_t>(Message.WParam));
      const bool valid = index >= 0 && index < Combo().count();
      ByProgram([&] { Combo().setCurrentIndex(valid ? index : -1); });
      Message.Result = valid ? index : CB_ERR;
      return;
    }
    case WM_GETDLGCODE: Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; return;
    default: TWinControl::DefaultHandler(Message);
  }
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
  style_ = Value;
  ByProgram([&] { Combo().setEditable(Value == csDropDown); });
  if (QLineEdit* edit = Combo().lineEdit()) {
    // The edit's own menu would paste behind the box's back; the box's popup menu shows instead.
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setAcceptDrops(false);
  }
  ApplyMaxLength();
}

std::string TCustomComboBox::Text() const { return FromQString(Combo().currentText()); }

void TCustomComboBox::SetText(const std::string& Value) {
  if (style_ == csDropDown) {
    ByProgram([&] { Combo().setEditText(ToQString(Value)); });
    return;
  }
  int found = -1;
  for (int i = 0; i < items_->Count() && found < 0; ++i) {
    if (rtl::AnsiSameText(items_->Get(i), Value)) found = i;
  }
  ByProgram([&] { Combo().setCurrentIndex(found); });
}

void TCustomComboBox::SetSorted(bool Value) {
  if (Value == sorted_) return;
  sorted_ = Value;
  const std::string text = Text();
  items_->SetSortedAndShow(Value);
  SetText(text);
}

void TCustomComboBox::SetItemHeight(int Value) {
  if (Value <= 0) return;
  itemHeight_ = Value;
  for (int i = 0; i < Combo().count(); ++i) Combo().setItemData(i, QSize(0, Value), Qt::SizeHintRole);
}

void TCustomComboBox::SetDropDownCount(int Value) {
  dropDownCount_ = Value;
  Combo().setMaxVisibleItems(Value > 0 ? Value : 1);
}

void TCustomComboBox::SetMaxLength(int Value) {
  maxLength_ = Value < 0 ? 0 : Value;
  ApplyMaxLength();
}

void TCustomComboBox::ApplyMaxLength() {
  if (QLineEdit* edit = Combo().lineEdit()) edit->setMaxLength(detail::LineEditLimit(maxLength_));
}

bool TCustomComboBox::DroppedDown() const { return Combo().view()->isVisible(); }

void TCustomComboBox::Change() {
  if (OnChange) OnChange(this);
}

void TCustomComboBox::DropDown() {
  if (OnDropDown) OnDropDown(this);
}

const rtl::TClassInfo& TComboBox::StaticClass() {
  using T = TComboBox;
  static const rtl::TClassInfo info = [] {
    rtl::TClassBuilder<T, TCustomComboBox> builder("TComboBox");
    builder.Property("Style", &T::Style, &T::SetStyle, csDropDown)
        .Property("DropDownCount", &T::DropDownCount, &T::SetDropDownCount, 8)
        .Property("ItemHeight", &T::ItemHeight, &T::SetItemHeight, 13)
        .Property("Items", &T::Items, nullptr)
        .Property("MaxLength", &T::MaxLength, &T::SetMaxLength, 0)
        .Property("Sorted", &T::Sorted, &T::SetSorted, false)
        .Property("Text", &T::Text, &T::SetText, "")
        .Property("OnChange", &T::OnChange, &T::OnChange)
        .Property("OnDropDown", &T::OnDropDown, &T::OnDropDown);
    return detail::BuildWindowedControl(builder, clWindow);
  }();
  return info;
}

const rtl::TClassInfo& TComboBox::ClassType() const { return StaticClass(); }

}  // namespace vcl
