// Setup's window on the demo machine without a display: the program's own modules run
// in-process on Qt's offscreen platform, "&START" is pressed through the button's click, every
// message box is answered with its OK button, and the finished window is saved as a picture.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "DemoLayout.h"

namespace vorax::setup::demo {

struct OffscreenRun {
  bool started = false;               // the window opened (no start-up error ended the program)
  std::vector<std::string> messages;  // the texts of the message boxes, in order (UTF-8)
};

// The environment of the layout must be applied. Writes the picture of the window after the
// run to screenshot (PNG).
OffscreenRun RunSetupOffscreen(const std::filesystem::path& screenshot);

}  // namespace vorax::setup::demo
