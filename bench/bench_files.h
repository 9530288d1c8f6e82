#pragma once
// Directories of many empty files for the benchmarks, made with plain host calls.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vqx::bench {

enum class Names {
  Dos,    // file0.dat, file1.dat, ...: every name a DOS name
  Mixed,  // half DOS names, half long names that need aliases of one stem
};

inline void makeEmptyFiles(const std::string& dir, long count, Names names) {
  for (long i = 0; i < count; ++i) {
    const std::string number = std::to_string(i);
    const bool longName = names == Names::Mixed && i % 2 == 1;
    const std::string path =
        dir + (longName ? "/long file name " + number + ".text" : "/file" + number + ".dat");
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd < 0) {
      std::perror(path.c_str());
      std::exit(1);
    }
    ::close(fd);
  }
}

}  // namespace vqx::bench
