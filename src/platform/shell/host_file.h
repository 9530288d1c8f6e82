#pragma once
// A whole host file in memory: a batch file is read once, before its first line runs.

#include <string>

namespace vqx {

// 0, or the errno why the file could not be read.
int readWholeFile(const std::string& path, std::string& content);

}  // namespace vqx
