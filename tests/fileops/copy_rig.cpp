/*
 * Builds what the copy and move tests share: repeatable file contents, a ready source list, host
 * reads that bypass the emulated drive, and expected messages.
 */
#include "copy_rig.h"

#include <fstream>
#include <sstream>

namespace vqx::test {

std::string patterned(std::size_t size, int seed) {
  std::string bytes(size, '\0');
  // The division comes first, so 7 is added per whole 20480 bytes: seed 1 gives 1 at byte 0 and
  // 109 at byte 20480.
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<char>((i * 31 + i / 20480 * 7 + static_cast<std::size_t>(seed)) % 251);
  return bytes;
}

std::string readHostFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void openSource(FileOpsRig& r, const std::string& target) {
  for (const char* dir : {"SRC", "DST"})
    if (!r.exists(dir)) r.c().makeDir(dir);
  // Both directories must exist by now to be listed.
  r.show();
  r.highlightDir(r.dirPos("SRC"));
  r.ops.targetDir = target;
}

std::string processComplete(uint32_t count) {
  return "PROCESS COMPLETE - NUMBER OF FILES COPIED = " + std::to_string(count) + " ";
}

std::string copyComplete(uint32_t count) {
  return "COPY COMPLETE - NUMBER OF FILES = " + std::to_string(count) + " ";
}

std::string eraseComplete(int count) {
  return "ERASE COMPLETE - NUMBER OF FILES = " + std::to_string(count) + " ";
}

}  // namespace vqx::test
