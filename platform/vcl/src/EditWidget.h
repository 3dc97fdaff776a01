// The widget of an edit: a Qt line edit that changes its text only through the edit's own
// handling. The X11 habits of pasting with the middle button, dropping text in, and input
// methods composing text are left out, since they would change the text behind the edit's back.
#pragma once

#include <QLineEdit>

namespace vcl::detail {

class EditWidget final : public QLineEdit {
 public:
  EditWidget();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace vcl::detail
