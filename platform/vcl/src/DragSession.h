// The drag in progress, as the class library runs it: begun on a source control, it follows the
// mouse (the source's widget keeps getting the mouse while its button is down), asks every
// control under the mouse whether it accepts the drag, shows the source's drag cursor over one
// that does and crNoDrop elsewhere, and ends with the drop when the button is released.
#pragma once

#include <QPoint>

namespace vcl {
class TControl;
}

namespace vcl::detail {

class DragSession {
 public:
  // Begins Source's drag (OnStartDrag fires); it follows the mouse at once when Immediate,
  // otherwise once the mouse is Threshold pixels away from Start (screen coordinates).
  static void Begin(TControl& Source, bool Immediate, int Threshold, const QPoint& Start);
  static bool IsSource(const TControl& Control);
  // The mouse moved to, or its button was released at, a screen point during the drag.
  static void MouseMoved(const QPoint& Global);
  static void ButtonReleased(const QPoint& Global);
  // Ends the drag, dropping on the accepting target when Drop.
  static void End(bool Drop);
  // Control is going away: a drag from it ends without a drop; as a target it is forgotten.
  static void Forget(const TControl& Control);
};

}  // namespace vcl::detail
