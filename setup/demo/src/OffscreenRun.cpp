#include "OffscreenRun.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <cstdlib>

#include "StartUp.h"
#include "udmMain.h"
#include "ufmMain.h"
#include "vcl/Application.h"

namespace vorax::setup::demo {

namespace {

// Answers the message box in front with OK and records its text.
void AnswerMessageBox(OffscreenRun& run) {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box == nullptr || !box->isVisible()) return;
  run.messages.push_back(box->text().toStdString());
  QAbstractButton* ok = box->button(QMessageBox::Ok);
  if (ok != nullptr) {
    ok->click();
  } else {
    box->accept();
  }
}

}  // namespace

OffscreenRun RunSetupOffscreen(const std::filesystem::path& screenshot) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  OffscreenRun run;
  vcl::TApplication application(nullptr);
  InitializeModules();
  // The package's program would find its package beside itself; this one is the demo tool.
  ExeDir = DemoLayout::PackageDir();
  application.Initialize();

  QTimer answering;
  QObject::connect(&answering, &QTimer::timeout, [&run] { AnswerMessageBox(run); });
  answering.start(50);

  application.CreateForm(dmMain);
  application.CreateForm(fmMain);
  if (application.Terminated()) return run;
  run.started = true;

  QTimer::singleShot(0, [&application, &screenshot] {
    try {
      fmMain->SpeedButton_Start->Click();
    } catch (...) {
      application.HandleException(fmMain);
    }
    fmMain->Widget()->grab().save(QString::fromStdString(screenshot.string()), "PNG");
    fmMain->Close();
  });
  application.Run();
  dmMain = nullptr;
  fmMain = nullptr;
  return run;
}

}  // namespace vorax::setup::demo
