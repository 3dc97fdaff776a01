// The start-up of the program's modules, run once the application object exists and before it
// is initialised.
#pragma once

namespace vorax::setup {

// In this order: the wait-cursor routines show their cursor on the class library's screen; the
// data-access classes become known to form resources, and so do the program's own resources;
// ExeDir becomes the folder of the application's own file.
void InitializeModules();

}  // namespace vorax::setup
