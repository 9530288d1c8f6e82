#pragma once
// Copy and Move scenarios: a source directory C:\SRC with files, a target proposed in the
// path window, and the texts the copy shows.

#include <filesystem>
#include <string>
#include <string_view>

#include "support/fileops_rig.h"

namespace vqx::test {

// Bytes that differ from file to file and from block to block, so a misplaced or missing
// block shows.
std::string patterned(std::size_t size, int seed);

// C:\SRC and C:\DST (made when missing), the directory list of C:\ on screen with SRC
// highlighted, and target proposed by the path window (Enter takes it).
void openSource(FileOpsRig& r, const std::string& target = "C:\\DST");

std::string readHostFile(const std::filesystem::path& path);

// The completion messages with their counts.
std::string processComplete(uint32_t count);
std::string copyComplete(uint32_t count);
std::string eraseComplete(int count);

}  // namespace vqx::test
