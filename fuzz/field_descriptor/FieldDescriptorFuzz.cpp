// A field-descriptor file as a dataset reads its section: the directory, the section, and
// every record it announces. A damaged file ends with -70027.
#include <cstdint>

#include "ScratchFile.h"
#include "uVORAXDatabase/ErrorLog.h"
#include "uVORAXDatabase/FieldDescriptorFile.h"
#include "uVORAXDatabase/VORAXErrors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Raising writes the error log first; into a folder that does not exist, so that it fails fast.
  static const std::string noLog = vorax::SetErrorLogFolder("\\vorax-fuzz-no-log\\");
  try {
    vorax::TFieldDescriptorFile file(fuzz::WriteScratchFile(data, size), "qySQL");
    const std::int32_t count = file.OpenSection("qySQL");
    for (std::int32_t i = 0; i < count; ++i) {
      vorax::TFieldDescriptor record;
      file.ReadColumnValues(record);
      file.ReadDisplayValues(record);
    }
  } catch (const vorax::EVORAXError&) {
    // A damaged file.
  }
  return 0;
}
