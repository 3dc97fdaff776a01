// The exception classes of the run-time library. Messages are Windows-1250 text.
#pragma once

#include <exception>
#include <string>

namespace rtl {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  void SetMessage(std::string message) { message_ = std::move(message); }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// A text that does not convert to the wanted type.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// The silent exception: it ends an operation, and the application shows nothing for it.
class EAbort : public Exception {
 public:
  using Exception::Exception;
};

// File errors: a failed open, create, read, write or a missing path.
class EInOutError : public Exception {
 public:
  using Exception::Exception;
};
class EFOpenError : public EInOutError {
 public:
  using EInOutError::EInOutError;
};
class EFCreateError : public EInOutError {
 public:
  using EInOutError::EInOutError;
};

// A floating-point value that an operation cannot take (not a number, out of range).
class EInvalidOp : public Exception {
 public:
  using Exception::Exception;
};

// An index or argument outside what a list or routine accepts.
class EListError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace rtl
