// The form resources of the program (setup/forms), compiled into it.
#pragma once

namespace vorax::setup {

// Registers the resource of TfmMain, TdmMain and TdmBULK under their class names.
void RegisterFormResources();

}  // namespace vorax::setup
