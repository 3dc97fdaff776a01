// SetupDemo: makes a demo machine with an update package for Setup, and prints what Setup
// changes on it.
//   SetupDemo make <folder> [<Setup program>]   the whole demo in a new or empty folder
//   SetupDemo state <folder>                     the databases, files, shortcuts and failure log
//   SetupDemo run <folder> <picture.png>         Setup offscreen: START pressed, messages answered,
//                                                the finished window saved, then the state
#include <exception>
#include <iostream>
#include <string_view>

#include "DemoLayout.h"
#include "DemoMachine.h"
#include "DemoState.h"
#include "OffscreenRun.h"
#include "rtl/Cp1250.h"
#include "rtl/Exceptions.h"

namespace {

int Usage() {
  std::cerr << "usage: SetupDemo make <folder> [<Setup program>]\n"
               "       SetupDemo state <folder>\n"
               "       SetupDemo run <folder> <picture.png>\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vorax::setup::demo;
  if (argc < 3) return Usage();
  const std::string_view command = argv[1];
  try {
    const DemoLayout layout(argv[2]);
    if (command == "make" && argc <= 4) {
      MakeDemo(layout, argc == 4 ? argv[3] : "");
      std::cout << "Demo made in " << layout.Root().string() << "; environment in " << layout.EnvironmentFile().string()
                << "\n";
      return 0;
    }
    if (command == "state" && argc == 3) {
      layout.Apply();
      PrintState(layout, std::cout);
      return 0;
    }
    if (command == "run" && argc == 4) {
      layout.Apply();
      const OffscreenRun run = RunSetupOffscreen(argv[3]);
      for (const std::string& message : run.messages) std::cout << "Setup showed: " << message << "\n";
      if (!run.started) return 1;
      std::cout << "Picture of the finished window: " << argv[3] << "\n\n";
      PrintState(layout, std::cout);
      return 0;
    }
    return Usage();
  } catch (const rtl::Exception& e) {
    std::cerr << "SetupDemo: " << rtl::Cp1250ToUtf8(e.Message()) << "\n";
  } catch (const std::exception& e) {
    std::cerr << "SetupDemo: " << e.what() << "\n";
  }
  return 1;
}
