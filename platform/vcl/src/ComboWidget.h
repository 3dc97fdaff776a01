// The widget of a combo box: a Qt combo box that tells the control before its list opens.
#pragma once

#include <QComboBox>
#include <functional>

namespace vcl::detail {

class ComboWidget final : public QComboBox {
 public:
  // Called before the list opens.
  std::function<void()> OnDropDown;

  void showPopup() override;
};

}  // namespace vcl::detail
