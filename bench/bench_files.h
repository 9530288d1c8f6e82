#pragma once
// Directories of many empty files for the benchmarks, made with plain host calls.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_report.h"

namespace vqx::bench {

// An empty file, or the end of the benchmark.
inline void touch(const std::string& path) {
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
  if (fd < 0) {
    std::perror(path.c_str());
    std::exit(1);
  }
  ::close(fd);
}

enum class Names {
  Dos,    // file0.dat, file1.dat, ...: every name a DOS name
  Mixed,  // half DOS names, half long names that need aliases of one stem
};

inline void makeEmptyFiles(const std::string& dir, long count, Names names) {
  for (long i = 0; i < count; ++i) {
    const std::string number = std::to_string(i);
    const bool longName = names == Names::Mixed && i % 2 == 1;
    touch(dir + (longName ? "/long file name " + number + ".text" : "/file" + number + ".dat"));
  }
}

// count files f0.dat, f1.dat, ... of `bytes` each, every one with other contents.
inline void makeDataFiles(const std::string& dir, long count, std::size_t bytes) {
  std::filesystem::create_directories(dir);
  std::vector<char> data(bytes);
  for (long i = 0; i < count; ++i) {
    for (std::size_t j = 0; j < data.size(); ++j)
      data[j] = static_cast<char>((static_cast<std::size_t>(i) + j) * 131 % 251);
    const std::string path = dir + "/f" + std::to_string(i) + ".dat";
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, data.data(), data.size()) != static_cast<ssize_t>(data.size())) {
      std::perror(path.c_str());
      std::exit(1);
    }
    ::close(fd);
  }
}

// The tree a Find File walks: `top` directories at the root, `belowEach` directories in
// each of them, and in every directory filesPerDir empty files of which one, notes.txt,
// matches *.TXT. 10 + 990 = 1,000 directories by default.
struct FindTree {
  long top = 10;
  long belowEach = 99;
  long filesPerDir = 100;
  long dirs() const { return top * (1 + belowEach); }
  long files() const { return dirs() * filesPerDir; }
};

// The default tree, or one of VQX_BENCH_FIND_DIRS directories (in tens at the top where
// there are so many) and VQX_BENCH_FIND_FILES_PER_DIR files in each.
inline FindTree findTreeFromEnv() {
  FindTree shape;
  const long dirs = sizeFromEnv("VQX_BENCH_FIND_DIRS", shape.dirs());
  shape.top = std::min(shape.top, dirs);
  shape.belowEach = dirs / shape.top - 1;
  shape.filesPerDir = sizeFromEnv("VQX_BENCH_FIND_FILES_PER_DIR", shape.filesPerDir);
  return shape;
}

inline void fillFindDir(const std::string& dir, const FindTree& shape) {
  std::filesystem::create_directories(dir);
  for (long i = 0; i < shape.filesPerDir; ++i) {
    touch(dir + (i == shape.filesPerDir / 2 ? "/notes.txt" : "/file" + std::to_string(i) + ".dat"));
  }
}

inline void makeFindTree(const std::string& root, const FindTree& shape) {
  for (long top = 0; top < shape.top; ++top) {
    const std::string topDir = root + "/dir" + std::to_string(top);
    fillFindDir(topDir, shape);
    for (long sub = 0; sub < shape.belowEach; ++sub)
      fillFindDir(topDir + "/sub" + std::to_string(sub), shape);
  }
}

}  // namespace vqx::bench
