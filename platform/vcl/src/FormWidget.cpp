#include "FormWidget.h"

#include <QCloseEvent>

#include "Guard.h"
#include "vcl/Form.h"

namespace vcl::detail {

void FormWidget::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (form_ != nullptr) Guarded(form_, [this] { form_->Close(); });
}

}  // namespace vcl::detail
