#pragma once
// What the benchmarks share: the DOS layer over one host directory as drive C:, or the end
// of the benchmark with its reason.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/dos/dos_kernel.h"

namespace vqx::bench {

inline std::unique_ptr<DosKernel> kernelOver(const std::string& dir) {
  std::string error;
  auto kernel = DosKernel::create({DriveMapping{'C', dir}}, dir, error);
  if (!kernel) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
  return kernel;
}

}  // namespace vqx::bench
