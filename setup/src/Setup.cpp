// Setup: brings the installations of the application and their databases up to the version of
// the update package that holds this program.
#include <cstdio>
#include <exception>

#include "StartUp.h"
#include "rtl/Cp1250.h"
#include "rtl/Exceptions.h"
#include "udmMain.h"
#include "ufmMain.h"
#include "vcl/Application.h"

int main() {
  using namespace vorax::setup;
  try {
    vcl::TApplication application(nullptr);
    try {
      InitializeModules();
      application.Initialize();
      application.CreateForm(dmMain);
      application.CreateForm(fmMain);
      application.Run();
    } catch (...) {
      application.HandleException(nullptr);
      return 1;
    }
  } catch (const rtl::Exception& e) {
    // No application object: the settings of the Windows layer are wrong.
    std::fprintf(stderr, "Setup: %s\n", rtl::Cp1250ToUtf8(e.Message()).c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Setup: %s\n", e.what());
    return 1;
  }
  return 0;
}
