/*
 * Sets up the state that the forms rely on, and needs vcl::Application to exist already.
 */
#include "StartUp.h"

#include <memory>

#include "FormResources.h"
#include "ScreenCursor.h"
#include "VclScreenCursor.h"
#include "rtl/FileNames.h"
#include "uVORAXDatabase/TVORAXQuery.h"
#include "ufmMain.h"
#include "vcl/Application.h"

namespace vorax::setup {

void InitializeModules() {
  SetScreenCursor(std::make_shared<VclScreenCursor>());
  InitializeVORAXDatabase();
  RegisterFormResources();
  // The package paths append names such as "Scripts\" directly, so the backslash must be there.
  ExeDir = rtl::IncludeTrailingBackslash(rtl::ExtractFilePath(vcl::Application->ExeName()));
}

}  // namespace vorax::setup
