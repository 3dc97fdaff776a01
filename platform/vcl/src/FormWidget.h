// The top-level widget of a form: the window system's close request closes the form.
#pragma once

#include <QWidget>

namespace vcl {
class TCustomForm;
}

namespace vcl::detail {

class FormWidget final : public QWidget {
 public:
  FormWidget() = default;
  void SetForm(TCustomForm* Form) { form_ = Form; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  TCustomForm* form_ = nullptr;
};

}  // namespace vcl::detail
