// The Windows calls for drives, the system folder and the program's own file, over the
// settings in force (win/Settings.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "win/DriveTable.h"

namespace win {

// Writes the drive roots ("C:\", each ended by a zero byte, the list ended by one more) into
// buffer. Returns the length written without the final zero byte, or, when bufferLength is
// too small, the length the list needs with it, writing nothing.
std::uint32_t GetLogicalDriveStrings(std::uint32_t bufferLength, char* buffer);

// The type of the drive of a root such as "C:\" (or "C:"); NoRootDir for any other text.
DriveType GetDriveType(std::string_view rootPath);

// Writes the system folder in Windows form (no final "\") with a zero byte into buffer.
// Returns its length, or, when size is too small, the size it needs with the zero byte.
std::uint32_t GetSystemDirectory(char* buffer, std::uint32_t size);

// The running program's own file (/proc/self/exe) in Windows form.
std::string ModuleFileName();

}  // namespace win
