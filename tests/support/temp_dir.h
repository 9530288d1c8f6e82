#pragma once
// A unique directory under /tmp for one test, removed with everything in it at the end.

#include <string>
#include <string_view>

namespace vqx::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // The host path of a name below the directory ("sub/file.txt").
  std::string file(std::string_view relative) const;
  // Writes a file (parents must exist); returns its host path.
  std::string write(std::string_view relative, std::string_view content) const;
  std::string makeDir(std::string_view relative) const;
  std::string read(std::string_view relative) const;
  bool exists(std::string_view relative) const;

 private:
  std::string path_;
};

}  // namespace vqx::test
