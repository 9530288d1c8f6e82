#pragma once
// A unique directory under /tmp for one test, removed with everything in it at the end.

#include <filesystem>
#include <string>
#include <string_view>

namespace vqx::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The host path of a name below the directory ("sub/file.txt").
  std::filesystem::path hostPath(std::string_view relative) const;
  std::filesystem::path operator/(std::string_view relative) const { return hostPath(relative); }
  // Writes a file, making its parent directories; returns its host path.
  std::filesystem::path write(std::string_view relative, std::string_view content = {}) const;
  std::filesystem::path makeDir(std::string_view relative) const;
  std::string read(std::string_view relative) const;
  bool exists(std::string_view relative) const;

 private:
  std::filesystem::path path_;
};

}  // namespace vqx::test
