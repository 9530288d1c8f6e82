#pragma once
// The one owner of a host file descriptor: whatever path a host call leaves by, the
// descriptor it opened is closed exactly once.

namespace vqx {

class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() { close(); }
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  bool isOpen() const { return fd_ >= 0; }
  // Hands the descriptor to a new owner, such as a directory stream.
  int release();
  // Closes now: 0, or the host error of the close. Linux frees the descriptor even when the
  // close fails, so it is never closed twice; the error is the sign that written data may
  // not have reached the file.
  int close();

 private:
  int fd_ = -1;
};

}  // namespace vqx
