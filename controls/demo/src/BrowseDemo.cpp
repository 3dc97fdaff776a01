// BrowseDemo: the data-aware controls together in one window, over the article table of a SQL
// Server stand-in database that the program makes in its folder on its first start.
//   BrowseDemo <folder>              the window, on the display
//   BrowseDemo <folder> <pictures>   without a display: the window offscreen, a short session of
//                                    a person's steps, and a PNG picture after each step
#include <QTimer>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>

#include "BrowseMachine.h"
#include "BrowseSession.h"
#include "rtl/Cp1250.h"
#include "rtl/Exceptions.h"
#include "ufmBrowse.h"
#include "vcl/Application.h"
#include "vcl/testing/DialogWatcher.h"
#include "vcl/testing/OffscreenPlatform.h"

namespace {

using namespace vorax::browse;

int Usage() {
  std::cerr << "usage: BrowseDemo <folder> [<pictures folder>]\n";
  return 2;
}

// Opens the window; without a display runs the session in it and closes it again.
int RunWindow(const BrowseMachine& Machine, const std::filesystem::path& Pictures) {
  const bool offscreen = !Pictures.empty();
  if (offscreen) vcl::testing::UseOffscreenPlatform();
  vcl::TApplication application(nullptr);
  application.Initialize();
  RegisterBrowseWindow();
  TfmBrowse* window = nullptr;
  application.CreateForm(window);
  window->OpenArticles(Machine.LoginParams());
  int status = 0;
  // Nobody is there to answer a message box offscreen: each is answered with OK and printed.
  std::optional<vcl::testing::DialogWatcher> answering;
  if (offscreen) {
    answering.emplace();
    QTimer::singleShot(0, [&] {
      try {
        for (const Picture& picture : RunBrowseSession(*window, Pictures)) {
          std::cout << "Picture " << picture.file.string() << ": " << picture.shows << "\n";
        }
      } catch (const rtl::Exception& e) {
        std::cerr << "BrowseDemo: " << rtl::Cp1250ToUtf8(e.Message()) << "\n";
        status = 1;
      } catch (const std::exception& e) {
        std::cerr << "BrowseDemo: " << e.what() << "\n";
        status = 1;
      }
      window->Close();
    });
  }
  application.Run();
  if (answering) {
    for (const vcl::testing::ShownDialog& box : answering->Dialogs()) {
      std::cout << "The window showed: " << box.text.toStdString() << "\n";
    }
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) return Usage();
  try {
    BrowseMachine machine(argv[1]);
    const bool made = machine.Start();
    std::cout << (made ? "Made" : "Found") << " the articles in " << machine.DataFolder().string() << "\n";
    return RunWindow(machine, argc == 3 ? std::filesystem::path(argv[2]) : std::filesystem::path());
  } catch (const rtl::Exception& e) {
    std::cerr << "BrowseDemo: " << rtl::Cp1250ToUtf8(e.Message()) << "\n";
  } catch (const std::exception& e) {
    std::cerr << "BrowseDemo: " << e.what() << "\n";
  }
  return 1;
}
