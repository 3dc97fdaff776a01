// The widget of an edit: a Qt line edit that changes its text only through the edit's own
// handling. The X11 habits of pasting with the middle button, dropping text in, and input
// methods composing text are left out, since they would change the text behind the edit's back.
#pragma once

#include <QLineEdit>

namespace vcl::detail {

// The limit a Qt line edit takes for a MaxLength (0 meaning no limit).
constexpr int LineEditLimit(int MaxLength) { return MaxLength > 0 ? MaxLength : 32767; }

class EditWidget final : public QLineEdit {
 public:
  EditWidget();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace vcl::detail
