// A block is compared in one step when it agrees from where the scan stands; otherwise in
// chunks of 100 bytes, and only a chunk that differs byte by byte.

#include <algorithm>
#include <cstring>

#include "fileops/compare.h"
#include "screen/number_format.h"

namespace vqx {

namespace {
constexpr std::size_t CHUNK = 100;
constexpr uint64_t FIELD_LARGEST = 999'999'999;  // what "###,###,###" holds
}  // namespace

std::size_t nextDifference(std::span<const char> source, std::span<const char> target,
                           std::size_t from) {
  const std::size_t n = std::min(source.size(), target.size());
  if (from >= n || std::memcmp(source.data() + from, target.data() + from, n - from) == 0) return n;
  for (;;) {
    const std::size_t chunkEnd = std::min(n, (from / CHUNK + 1) * CHUNK);
    if (std::memcmp(source.data() + from, target.data() + from, chunkEnd - from) != 0) {
      while (source[from] == target[from]) ++from;
      return from;
    }
    from = chunkEnd;
  }
}

std::string positionField(uint64_t position) {
  return formatNumber(position, position > FIELD_LARGEST ? "#,###,###,###" : "###,###,###");
}

}  // namespace vqx
