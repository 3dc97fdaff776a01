/*
 * Creates shortcuts to the installed files and afterwards opens a desktop group that holds them.
 * The two public functions share desktopGroups, which the caller keeps: MakeProgramShortCuts fills
 * it and OpenDesktopGroup reads it. Shortcuts point into the first install folder only.
 */
#include "ProgramShortCuts.h"

#include "uShortCut.h"
#include "win/ShellOpen.h"

namespace vorax::setup {

namespace {

void CollectDesktopGroups(TTarvikShortCutList& shortCuts, const TMainSection& main, rtl::TStringList& desktopGroups) {
  desktopGroups.Clear();
  // Duplicates are ignored only in a sorted list, so sorting is switched on before the first Add.
  desktopGroups.SetSorted(true);
  desktopGroups.SetCaseSensitive(false);
  desktopGroups.SetDuplicates(rtl::TDuplicates::dupIgnore);
  shortCuts.FindShortCuts(sfDesktop, "", main.MainApp);
  for (int i = 0; i < shortCuts.Count(); ++i) desktopGroups.Add(shortCuts.Items(i)->GetSubFolder());
  // At least one group remains, even if its name is empty, so the desktop loop in
  // MakeProgramShortCuts always has a pass to make.
  if (desktopGroups.Count() == 0) desktopGroups.Add(main.DesktopProgramGroup);
}

}  // namespace

bool MakeProgramShortCuts(const TFileItems& items, const rtl::TStrings& installDirs, const TMainSection& main,
                          rtl::TStringList& desktopGroups) {
  TTarvikShortCutList shortCuts;
  CollectDesktopGroups(shortCuts, main, desktopGroups);
  if (installDirs.Count() == 0) return false;
  const std::string installDir = installDirs.Strings(0);
  bool shortCutMade = false;
  for (const auto& item : items) {
    const std::string target = installDir + item->Dest;
    const std::string name = item->ShortCutName();
    if (item->HasOption("SC_DESKTOP")) {
      for (int g = 0; g < desktopGroups.Count(); ++g) {
        shortCuts.FindShortCuts(sfDesktop, desktopGroups.Strings(g), item->Source);
        // A group that already has a shortcut for this source keeps it, and it does not count as
        // made.
        if (shortCuts.Count() > 0) continue;
        CreateShortCut(sfDesktop, desktopGroups.Strings(g), target, "", name);
        shortCutMade = true;
      }
    }
    // These shortcuts are created without a search for existing ones and leave the result alone,
    // which speaks of the desktop only.
    if (!main.ProgramsProgramGroup.empty() && item->HasOption("SC_PROGRAMS")) {
      CreateShortCut(sfPrograms, main.ProgramsProgramGroup, target, "", name);
    }
  }
  return shortCutMade;
}

void OpenDesktopGroup(const rtl::TStrings& desktopGroups) {
  const std::string desktop = GetShellFolder(sfDesktop);
  for (int g = 0; g < desktopGroups.Count(); ++g) {
    const std::string group = desktopGroups.Strings(g);
    // As with ShellExecute, a value above 32 means success. The first group that opens ends the
    // search; a failure moves on to the next.
    if (!group.empty() && win::ShellOpen(desktop + group) > 32) return;
  }
}

}  // namespace vorax::setup
