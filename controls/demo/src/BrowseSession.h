// The browse demo without a display: the window offscreen, a short session of a person's steps
// (search, another order, a title click, an edited name posted by a move, a column hidden through
// the column setup), and a picture of the window (and of the dialog) after each step.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ufmBrowse.h"

namespace vorax::browse {

struct Picture {
  std::filesystem::path file;  // PNG
  std::string shows;           // what it shows (UTF-8)
};

// The window's articles must be open; the session shows the window and makes it the active one.
// Writes the pictures into Folder (made when missing) and returns them in the order taken.
std::vector<Picture> RunBrowseSession(TfmBrowse& Window, const std::filesystem::path& Folder);

}  // namespace vorax::browse
