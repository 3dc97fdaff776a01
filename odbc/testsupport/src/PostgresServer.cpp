/*
 * Runs a private PostgreSQL server for tests on a loopback port, with its cluster, logs and socket
 * in one temporary folder. The constructor creates the folder, starts the server and then forks a
 * keeper process that blocks on a pipe. When the write end closes, through the destructor or
 * because the test process died, the keeper stops the server and deletes the folder.
 */
#include "odbc/testing/PostgresServer.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "odbc/testing/WorkFolder.h"

namespace odbc::testing {

namespace {

const std::filesystem::path binaries = VORAX_POSTGRES_BIN;

bool RunningAsRoot() { return geteuid() == 0; }

// Runs a program with an argument vector (no shell), as `postgres` when we are root; its output
// goes to the log. Returns its exit status.
int Run(std::vector<std::string> arguments, const std::filesystem::path& log) {
  // PostgreSQL refuses to run as root, so `initdb -D x` becomes `runuser -u postgres -- initdb -D
  // x`.
  if (RunningAsRoot()) arguments.insert(arguments.begin(), {"runuser", "-u", "postgres", "--"});
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out >= 0) {
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
    }
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Binding with port 0 lets the kernel choose a free port, which getsockname reads back; 0 is
// returned when either call fails.
int FreeLoopbackPort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(probe);
  return port;
}

std::string ReadLog(const std::filesystem::path& log) {
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::filesystem::path MakeTemporaryFolder() {
  // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "vorax-pg-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a folder for PostgreSQL");
  if (RunningAsRoot()) {
    const passwd* user = getpwnam("postgres");
    if (!user || chown(pattern.c_str(), user->pw_uid, user->pw_gid) != 0) {
      throw std::runtime_error("cannot hand " + pattern + " to the postgres user");
    }
  }
  return pattern;
}

void Stop(const std::filesystem::path& folder) {
  // An immediate stop skips the shutdown checkpoint, which is no loss as the data goes next; -w
  // waits for the server to end before its files are removed. The result is ignored, so the folder
  // is also removed when no server was running.
  Run({(binaries / "pg_ctl").string(), "-D", (folder / "data").string(), "-m", "immediate", "-w", "stop"}, "/dev/null");
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace

PostgresServer::PostgresServer() : folder_(MakeTemporaryFolder()) {
  try {
    Start();
  } catch (...) {
    // The destructor does not run for a constructor that throws, so the clean-up happens here.
    Stop(folder_);
    throw;
  }
  StartKeeper();
}

void PostgresServer::Start() {
  const auto data = folder_ / "data";
  const auto log = folder_ / "commands.log";
  const auto serverLog = folder_ / "server.log";
  if (Run({(binaries / "initdb").string(), "-D", data.string(), "-A", "trust", "-U", "postgres", "-E", "UTF8",
           "--locale=C", "--no-sync"},
          log) != 0) {
    throw std::runtime_error("initdb failed:\n" + ReadLog(log));
  }
  // A port found free can be taken before the server binds it: try a few.
  for (int attempt = 0; attempt < 5; ++attempt) {
    port_ = FreeLoopbackPort();
    // The temporary stream is flushed and closed at the end of this statement, before pg_ctl reads
    // the file. Truncating drops the port of the previous attempt.
    std::ofstream(data / "postgresql.auto.conf", std::ios::trunc)
        << "port = " << port_ << "\nlisten_addresses = '127.0.0.1'\nunix_socket_directories = '" << folder_.string()
        << "'\nfsync = off\nsynchronous_commit = off\n";
    if (Run({(binaries / "pg_ctl").string(), "-D", data.string(), "-l", serverLog.string(), "-w", "-t", "60", "start"},
            log) == 0) {
      return;
    }
  }
  throw std::runtime_error("PostgreSQL did not start:\n" + ReadLog(log) + ReadLog(serverLog));
}

void PostgresServer::StartKeeper() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  keeper_ = fork();
  if (keeper_ < 0) {
    close(ends[0]);
    close(ends[1]);
    Stop(folder_);
    throw std::runtime_error("cannot start the process that stops PostgreSQL");
  }
  if (keeper_ == 0) {
    // While the keeper held its own copy of the write end, read would never report the end of the
    // pipe.
    close(ends[1]);
    char byte;
    while (read(ends[0], &byte, 1) > 0) {}
    Stop(folder_);
    // _exit skips the static destructors inherited from the test process, such as the one that
    // deletes its ProcessFolder.
    _exit(0);
  }
  close(ends[0]);
  keeperPipe_ = ends[1];
}

PostgresServer::~PostgresServer() {
  // Closing must come before waiting, since the keeper exits only after the pipe has closed.
  close(keeperPipe_);
  int status = 0;
  waitpid(keeper_, &status, 0);
}

}  // namespace odbc::testing
