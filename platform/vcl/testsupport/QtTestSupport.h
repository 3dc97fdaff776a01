// Support for the tests of the class library: one Qt application on the offscreen platform for
// the whole test program, an application object per test, and a watcher that answers the modal
// message boxes a test brings up and records what they showed.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <string>
#include <vector>

#include "rtl/Cp1250.h"
#include "vcl/Application.h"

namespace vcl::testing {

struct ShownDialog {
  QString title;
  QString text;
  QMessageBox::Icon icon;
  int buttons;
};

// While it lives, every modal message box is recorded and closed with its OK button.
class DialogWatcher {
 public:
  DialogWatcher();
  const std::vector<ShownDialog>& Dialogs() const { return dialogs_; }

 private:
  QTimer timer_;
  std::vector<ShownDialog> dialogs_;
};

// A test with its own application object; the Qt application is shared.
class ApplicationTest : public ::testing::Test {
 protected:
  ApplicationTest() { application_.Initialize(); }
  TApplication application_{nullptr};
};

// The text of a UTF-8 literal as the system holds it.
inline std::string Cp(const char* utf8) { return rtl::Utf8ToCp1250(utf8); }

// Whether Needle occurs in Haystack at some place inside Area, pixel by pixel: at most one pixel
// in twenty may differ, and none by more than Tolerance in any colour channel.
bool ContainsImage(const QImage& Haystack, const QImage& Needle, const QRect& Area, int Tolerance = 48);

// The pixels differing from Background inside Area of Image.
int CountDifferentPixels(const QImage& Image, const QRect& Area, QColor Background);

}  // namespace vcl::testing
