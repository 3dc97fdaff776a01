#include "QtTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <algorithm>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace vcl::testing {

namespace {

// The Qt application of the test program, made on the offscreen platform (CI is headless).
class QtEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt's runtime folder inside the test's own work folder, never the machine's.
    if (const char* work = std::getenv("VORAX_TEST_WORKDIR")) {
      static const std::string runtime = std::string(work) + "/xdg-runtime";
      mkdir(runtime.c_str(), 0700);
      setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    static int argc = 1;
    static char name[] = "vcl_tests";
    static char* argv[] = {name, nullptr};
    application_ = new QApplication(argc, argv);
  }
  void TearDown() override {
    delete application_;
    application_ = nullptr;
  }

 private:
  QApplication* application_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

int ChannelDifference(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

}  // namespace

DialogWatcher::DialogWatcher() {
  timer_.setInterval(5);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    dialogs_.push_back({box->windowTitle(), box->text(), box->icon(), static_cast<int>(box->buttons().size())});
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->click();
  });
  timer_.start();
}

bool ContainsImage(const QImage& Haystack, const QImage& Needle, const QRect& Area, int Tolerance) {
  const QImage hay = Haystack.convertToFormat(QImage::Format_RGB32);
  const QImage needle = Needle.convertToFormat(QImage::Format_RGB32);
  const int allowed = needle.width() * needle.height() / 20;
  for (int top = Area.top(); top + needle.height() <= Area.bottom() + 1; ++top) {
    for (int left = Area.left(); left + needle.width() <= Area.right() + 1; ++left) {
      int misses = 0;
      for (int y = 0; y < needle.height() && misses <= allowed; ++y) {
        for (int x = 0; x < needle.width(); ++x) {
          const int difference = ChannelDifference(hay.pixel(left + x, top + y), needle.pixel(x, y));
          if (difference > Tolerance) {
            misses = allowed + 1;
            break;
          }
          if (difference > 0) ++misses;
        }
      }
      if (misses <= allowed) return true;
    }
  }
  return false;
}

int CountDifferentPixels(const QImage& Image, const QRect& Area, QColor Background) {
  int count = 0;
  for (int y = Area.top(); y <= Area.bottom(); ++y) {
    for (int x = Area.left(); x <= Area.right(); ++x) {
      if (ChannelDifference(Image.pixel(x, y), Background.rgb()) > 16) ++count;
    }
  }
  return count;
}

}  // namespace vcl::testing
