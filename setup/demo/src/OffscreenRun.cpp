/*
 * Drives the application in-process in a fixed order: the offscreen platform and the application
 * object come first, then the modules, then the two forms. The click, the picture and the closing
 * are queued and happen inside Run(), which returns once the window is closed. Both ways out hand
 * back the texts of the dialogs answered so far.
 */
#include "OffscreenRun.h"

#include <QPixmap>
#include <QTimer>

#include "StartUp.h"
#include "udmMain.h"
#include "ufmMain.h"
#include "vcl/Application.h"
#include "vcl/testing/DialogWatcher.h"
#include "vcl/testing/OffscreenPlatform.h"

namespace vorax::setup::demo {

namespace {

std::vector<std::string> TextsOf(const vcl::testing::DialogWatcher& watcher) {
  std::vector<std::string> texts;
  for (const vcl::testing::ShownDialog& dialog : watcher.Dialogs()) texts.push_back(dialog.text.toStdString());
  return texts;
}

}  // namespace

OffscreenRun RunSetupOffscreen(const std::filesystem::path& screenshot) {
  vcl::testing::UseOffscreenPlatform();
  OffscreenRun run;
  vcl::TApplication application(nullptr);
  InitializeModules();
  // The package's program would find its package beside itself; this one is the demo tool.
  ExeDir = DemoLayout::PackageDir();
  application.Initialize();

  const vcl::testing::DialogWatcher answering;
  application.CreateForm(dmMain);
  application.CreateForm(fmMain);
  if (application.Terminated()) {
    run.messages = TextsOf(answering);
    return run;
  }
  run.started = true;

  // The zero-delay shot fires only when Run() starts handling events, so the captured references
  // are still alive.
  QTimer::singleShot(0, [&application, &screenshot] {
    try {
      fmMain->SpeedButton_Start->Click();
    } catch (...) {
      // Handled here, an error from the click does not keep the picture from being saved or the
      // window from closing.
      application.HandleException(fmMain);
    }
    fmMain->Widget()->grab().save(QString::fromStdString(screenshot.string()), "PNG");
    fmMain->Close();
  });
  application.Run();
  dmMain = nullptr;
  fmMain = nullptr;
  run.messages = TextsOf(answering);
  return run;
}

}  // namespace vorax::setup::demo
