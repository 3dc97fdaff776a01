// File and folder functions on Windows-form paths, reaching the host file system through
// rtl::CurrentPathResolver().
//
// Attributes map to the host like this: a folder is faDirectory; a name starting with "."
// (other than "." and "..") is faHidden; anything that is neither a plain file nor a folder
// (device, pipe, socket) is faSysFile; an entry without any write permission bit is
// faReadOnly. Setting faReadOnly clears every write bit, clearing it gives the owner write
// permission back; hidden and system cannot be set.
#pragma once

#include <string>
#include <string_view>

namespace rtl {

inline constexpr int faReadOnly = 0x01;
inline constexpr int faHidden = 0x02;
inline constexpr int faSysFile = 0x04;
inline constexpr int faVolumeID = 0x08;
inline constexpr int faDirectory = 0x10;
inline constexpr int faArchive = 0x20;
inline constexpr int faAnyFile = 0x3F;

// A file, not a folder.
bool FileExists(std::string_view fileName);
bool DirectoryExists(std::string_view directory);
// Creates the folder with its missing parents; true when it exists afterwards.
// An empty path raises EInOutError "Unable to create directory".
bool ForceDirectories(std::string_view directory);
// Removes a file; a read-only file is refused, as on Windows.
bool DeleteFile(std::string_view fileName);
// Renames or moves a file or folder; never replaces an existing one.
bool RenameFile(std::string_view oldName, std::string_view newName);

// The attributes, or -1 when the entry does not exist.
int FileGetAttr(std::string_view fileName);
// 0 on success, else the system's error number.
int FileSetAttr(std::string_view fileName, int attributes);

// Copies the bytes, the permissions and the modification time. An existing target is
// replaced unless failIfExists; a read-only target is never replaced.
bool CopyFile(std::string_view existingFileName, std::string_view newFileName, bool failIfExists);

}  // namespace rtl
