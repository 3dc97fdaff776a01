#include "win/ShellOpen.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "HostPaths.h"

namespace win {

namespace {

CommandRunner& InstalledRunner() {
  static CommandRunner runner;
  return runner;
}

// The program's full path from PATH, as execvp would find it; empty when there is none.
// Looked up before forking, since the child may call only async-signal-safe functions.
std::string FindInPath(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const auto colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    const std::string candidate =
        (std::filesystem::path(folder.empty() ? std::string_view(".") : folder) / program).string();
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) return {};
    folders = folders.substr(colon + 1);
  }
}

}  // namespace

std::intptr_t RunDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return SE_ERR_NOASSOC;
  const std::string program = FindInPath(argv[0]);
  if (program.empty()) return SE_ERR_NOASSOC;
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  // The grandchild reports a failed exec through a pipe that closes on a successful one.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return SE_ERR_OOM;
  const pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return SE_ERR_OOM;
  }
  if (child == 0) {
    close(report[0]);
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      setsid();
      execv(program.c_str(), args.data());
      const int error = errno;
      (void)!write(report[1], &error, sizeof error);
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
  int execError = 0;
  ssize_t got;
  while ((got = read(report[0], &execError, sizeof execError)) < 0 && errno == EINTR) {}
  close(report[0]);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return SE_ERR_OOM;
  if (got > 0) return execError == ENOENT ? SE_ERR_NOASSOC : SE_ERR_OOM;
  return kShellOpenSucceeded;
}

std::intptr_t ShellOpen(std::string_view windowsPath) {
  const std::string host = HostPath(windowsPath);
  std::error_code error;
  if (host.empty() || !std::filesystem::exists(host, error)) return SE_ERR_FNF;
  // An absolute path cannot be taken for one of xdg-open's options.
  const std::string argument = std::filesystem::absolute(host, error).string();
  if (error) return SE_ERR_FNF;
  const std::vector<std::string> argv{"xdg-open", argument};
  const CommandRunner& runner = InstalledRunner();
  return runner ? runner(argv) : RunDetached(argv);
}

CommandRunner SetCommandRunner(CommandRunner runner) {
  auto previous = std::move(InstalledRunner());
  InstalledRunner() = std::move(runner);
  return previous;
}

}  // namespace win
