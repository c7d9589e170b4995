// The one exception family of the game: stream reads and the font reader raise these.
#pragma once

#include <exception>
#include <string>

class TException : public std::exception {
 public:
  explicit TException(std::string message) : message_(std::move(message)) {}
  // typeid names are mangled, so every exception names itself.
  virtual std::string TypeName() const { return "TException"; }
  virtual std::string ToString() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// Raised by the stream readers when fewer bytes are left than asked for.
class TStreamReadException : public TException {
 public:
  TStreamReadException() : TException("Error reading from stream") {}
  std::string TypeName() const override { return "TStreamReadException"; }
};
