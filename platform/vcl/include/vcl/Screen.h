// TScreen: the screen object of the class library; here it carries the screen cursor, which
// overrides the cursor of every window while it is not crDefault.
#pragma once

#include "vcl/Cursors.h"

namespace vcl {

class TScreen {
 public:
  TCursor Cursor() const { return cursor_; }
  // crDefault gives every window its own cursor back; any other value shows over all of them
  // (as Qt's override cursor). Takes effect once the Qt application exists.
  void SetCursor(TCursor Value);

 private:
  void Apply();

  TCursor cursor_ = crDefault;
  bool overriding_ = false;
};

// The one screen object; it exists for the whole program.
extern TScreen* const Screen;

}  // namespace vcl
