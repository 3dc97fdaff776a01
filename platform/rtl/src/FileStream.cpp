#include "rtl/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "rtl/Exceptions.h"
#include "rtl/PathResolver.h"

namespace rtl {
namespace {

int OpenFlags(std::uint16_t mode) {
  if (mode == fmCreate) return O_RDWR | O_CREAT | O_TRUNC;
  switch (mode & 0x0003) {
    case fmOpenWrite: return O_WRONLY;
    case fmOpenReadWrite: return O_RDWR;
    default: return O_RDONLY;
  }
}

int Whence(TSeekOrigin origin) {
  switch (origin) {
    case TSeekOrigin::soCurrent: return SEEK_CUR;
    case TSeekOrigin::soEnd: return SEEK_END;
    default: return SEEK_SET;
  }
}

}  // namespace

TFileStream::TFileStream(std::string_view fileName, std::uint16_t mode) {
  const std::string host = CurrentPathResolver().ToHost(fileName);
  fd_ = ::open(host.c_str(), OpenFlags(mode) | O_CLOEXEC, 0666);
  int error = errno;
  if (fd_ >= 0) {
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
      ::close(fd_);
      fd_ = -1;
      error = EISDIR;
    }
  }
  if (fd_ < 0) {
    const std::string quoted = "\"" + std::string(fileName) + "\". " + std::strerror(error);
    if (mode == fmCreate) throw EFCreateError("Cannot create file " + quoted);
    throw EFOpenError("Cannot open file " + quoted);
  }
}

TFileStream::~TFileStream() {
  if (fd_ >= 0) ::close(fd_);
}

std::int64_t TFileStream::Read(void* buffer, std::int64_t count) {
  auto* out = static_cast<char*>(buffer);
  std::int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(fd_, out + done, static_cast<std::size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

std::int64_t TFileStream::Write(const void* buffer, std::int64_t count) {
  const auto* in = static_cast<const char*>(buffer);
  std::int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(fd_, in + done, static_cast<std::size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  const off_t position = ::lseek(fd_, static_cast<off_t>(offset), Whence(origin));
  // A refused move (before the beginning) leaves the position where it was.
  return position < 0 ? ::lseek(fd_, 0, SEEK_CUR) : position;
}

}  // namespace rtl
