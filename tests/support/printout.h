#pragma once
// Reading printer output back in tests: lines without their CR LF, pages between page
// breaks. Host file stamps of a chosen local time are in host_time.h.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/host_time.h"

namespace vqx::test {

// The text between CR LFs; a last piece without one is kept too.
inline std::vector<std::string> printedLines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find("\r\n");
    lines.emplace_back(bytes.substr(0, end));
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 2);
  }
  return lines;
}

// The pages of a printout, split at its page breaks (form feed and its line end).
inline std::vector<std::string> printedPages(std::string_view bytes) {
  std::vector<std::string> pages;
  for (;;) {
    const std::size_t end = bytes.find("\f\r\n");
    pages.emplace_back(bytes.substr(0, end));
    if (end == std::string_view::npos) return pages;
    bytes.remove_prefix(end + 3);
  }
}

}  // namespace vqx::test
