// Opening a folder (or file) in the desktop's shell, the way ShellExecute's "open" does.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

// ShellExecute's result codes: above 32 means the request was handed to the shell.
constexpr std::intptr_t kShellOpenSucceeded = 42;
constexpr std::intptr_t SE_ERR_FNF = 2;       // the file or folder does not exist
constexpr std::intptr_t SE_ERR_NOASSOC = 31;  // no program to open it with
constexpr std::intptr_t SE_ERR_OOM = 8;       // the process could not be started

// Runs a command, given as an argument vector (argv[0] is the program, looked up in PATH),
// without waiting for it; returns one of the codes above.
using CommandRunner = std::function<std::intptr_t(const std::vector<std::string>& argv)>;

// Opens the Windows-form path with "xdg-open" and the host path as its single argument,
// never through a shell. A path that does not exist gives SE_ERR_FNF without running anything.
std::intptr_t ShellOpen(std::string_view windowsPath);

// Puts a runner in place of the real one (tests record the argument vector with it);
// an empty function brings back the real one. Returns the previous runner.
CommandRunner SetCommandRunner(CommandRunner runner);

// The real runner: starts the program detached, so it neither blocks the caller nor is
// left behind as a zombie.
std::intptr_t RunDetached(const std::vector<std::string>& argv);

}  // namespace win
