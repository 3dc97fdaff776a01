// The shortcuts that the [FILES] options ask for: on the desktop, in every desktop group that
// holds no shortcut to the file yet, and in the program group of the Programs menu; and the
// shell window that shows the new desktop shortcuts.
#pragma once

#include "SetupIni.h"

namespace vorax::setup {

// Fills desktopGroups (made sorted, without duplicates, case-insensitive) with the desktop
// sub-folders that hold a shortcut to MainApp ("" for the desktop itself), or with
// Desktop_ProgramGroup alone when there is none. Then, for every item: SC_DESKTOP makes a
// shortcut in every group without a shortcut to its Source below it; SC_PROGRAMS makes one
// in Programs_ProgramGroup when that is set, replacing a link of the same name. Every new
// shortcut points to the first installation folder + Dest; with no installation folder none
// is made. True when at least one desktop shortcut was written (or its writing attempted).
bool MakeProgramShortCuts(const TFileItems& items, const rtl::TStrings& installDirs, const TMainSection& main,
                          rtl::TStringList& desktopGroups);

// Asks the shell to open the desktop's sub-folder of each non-empty group in turn, until one
// request succeeds; the desktop itself is never opened.
void OpenDesktopGroup(const rtl::TStrings& desktopGroups);

}  // namespace vorax::setup
