/*
 * Gives a test its own directory tree and removes it on destruction. Helpers resolve names below
 * the root, and writing creates missing parents.
 */
#include "support/temp_dir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vqx::test {

TempDir::TempDir() {
  std::string pattern = "/tmp/vqx-test-XXXXXX";
  // mkdtemp replaces the X characters in place, so the string must be writable and is the real
  // path only afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("TempDir: mkdtemp");
    std::abort();
  }
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Read-only files and directories must not keep the tree alive.
  for (auto it = std::filesystem::recursive_directory_iterator(
           path_, std::filesystem::directory_options::none, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // Deleting an entry needs write and search permission on its directory. The walk yields a
    // directory before descending, so access is restored in time. Links are skipped because
    // changing permissions would reach their targets.
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
  }
  std::filesystem::remove_all(path_, ignored);
}

// The name must be relative: joining an absolute path would discard the root.
std::filesystem::path TempDir::hostPath(std::string_view relative) const {
  return path_ / relative;
}

std::filesystem::path TempDir::write(std::string_view relative, std::string_view content) const {
  const std::filesystem::path target = hostPath(relative);
  std::filesystem::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  return target;
}

std::filesystem::path TempDir::makeDir(std::string_view relative) const {
  const std::filesystem::path target = hostPath(relative);
  std::filesystem::create_directories(target);
  return target;
}

// A missing file reads as an empty string, just like an empty one; exists tells them apart.
std::string TempDir::read(std::string_view relative) const {
  std::ifstream in(hostPath(relative), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Looks at the link itself, so a dangling symlink counts as existing.
bool TempDir::exists(std::string_view relative) const {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(hostPath(relative), ignored));
}

}  // namespace vqx::test
