#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormFixture.h"
#include "InputRecorder.h"

namespace vcl {
namespace {

using testing::OnAForm;
using testing::TInputRecorder;
using Lines = std::vector<std::string>;

using ControlWindows = OnAForm;

TEST_F(ControlWindows, TheWindowStylesAreGatheredWhenTheWindowIsMadeAndRemade) {
  auto* recorder = Place<TInputRecorder>(10, 10, 50, 20);
  recorder->RecreateWnd();
  EXPECT_EQ(recorder->createParamsCalls, 0) << "a control without its window yet has nothing to remake";
  ShowForm();
  EXPECT_EQ(recorder->createParamsCalls, 1);
  EXPECT_TRUE(recorder->HandleAllocated());
  recorder->RecreateWnd();
  EXPECT_EQ(recorder->createParamsCalls, 2);
}

TEST_F(ControlWindows, ASizeChangeIsTheSizeMessageWhoseInheritedHandlingFiresOnResize) {
  auto* recorder = Place<TInputRecorder>(10, 10, 50, 20);
  int resized = 0;
  recorder->OnResize = [&](rtl::TObject*) { ++resized; };
  ShowForm();
  recorder->log.clear();
  resized = 0;
  recorder->SetBounds(20, 20, 50, 20);
  EXPECT_EQ(recorder->log, Lines{}) << "a move alone is no size change";
  recorder->SetBounds(20, 20, 60, 30);
  EXPECT_EQ(recorder->log, Lines{"WM_SIZE 60x30"});
  EXPECT_EQ(resized, 1);
  recorder->keepSize = true;
  recorder->SetWidth(70);
  EXPECT_EQ(recorder->log.back(), "WM_SIZE 70x30");
  EXPECT_EQ(resized, 1) << "a control that handles the size message itself replaces OnResize";
}

}  // namespace
}  // namespace vcl
