#include "ComboWidget.h"

namespace vcl::detail {

void ComboWidget::showPopup() {
  if (OnDropDown) OnDropDown();
  QComboBox::showPopup();
}

}  // namespace vcl::detail
