#pragma once
// The space the files below a directory take on a drive of 512-byte clusters.

#include <cstdint>
#include <string>

namespace vqx {

constexpr uint64_t CLUSTER_BYTES = 512;

constexpr uint64_t clusterRounded(uint64_t bytes) {
  return (bytes + CLUSTER_BYTES - 1) / CLUSTER_BYTES * CLUSTER_BYTES;
}

// Regular files only; symbolic links are not followed, so nothing is counted twice by a link.
uint64_t usedClusterBytes(const std::string& hostRoot);

}  // namespace vqx
