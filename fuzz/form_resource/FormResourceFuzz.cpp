// A text form resource: parsed, then read into a component of the class the resource names
// (TComponent; any other class is not registered here and is refused).
#include <cstdint>
#include <string_view>

#include "components/FormParser.h"
#include "rtl/Component.h"
#include "rtl/Exceptions.h"
#include "rtl/FormReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    rtl::form::ParseFormResource(text, "fuzz");
    rtl::TComponent root(nullptr);
    rtl::ReadComponentResource(root, text, "fuzz");
  } catch (const rtl::Exception&) {
    // Not a form resource, or not one of this class.
  }
  return 0;
}
