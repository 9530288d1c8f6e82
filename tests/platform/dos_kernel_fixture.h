/*
 * Sets up a temporary host directory with a drive C on its subdirectory c, and a kernel wrapped in
 * a fault injector that the helpers call. Tests change host files directly through tmp and look at
 * the same tree through dos, so the two views can be compared. Calling mapDrives again replaces
 * the kernel.
 */
#pragma once
// A DosKernel over drives in a fresh temporary directory.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/dos/fault_injector.h"
#include "support/temp_dir.h"

namespace vqx {

class DosKernelTest : public ::testing::Test {
 protected:
  DosKernelTest() : root(tmp.makeDir("c")) { mapDrives({{'C', root, false, 0}}); }

  // The list must not be empty, because front() supplies the second argument of create. A failed
  // create leaves dos as it was, which is null when called from the constructor.
  void mapDrives(const std::vector<DriveMapping>& drives) {
    std::string error;
    std::unique_ptr<DosKernel> host = DosKernel::create(drives, drives.front().hostDir, error);
    ASSERT_NE(host, nullptr) << error;
    dos = std::make_unique<FaultInjectingKernel>(std::move(host));
  }

  // Every name a search returns, in order.
  std::vector<std::string> list(std::string_view pattern, uint8_t mask = 0x16) {
    std::vector<std::string> names;
    DosSearch search;
    DosDirEntry entry;
    // Any failing status ends the loop, so a pattern without matches gives an empty list.
    for (DosStatus s = dos->findFirst(pattern, mask, search, entry); s.ok();
         s = dos->findNext(search, entry)) {
      names.push_back(entry.name);
    }
    return names;
  }

  // The same, sorted, where creation order within one clock tick is not the point.
  std::vector<std::string> listSorted(std::string_view pattern, uint8_t mask = 0x16) {
    std::vector<std::string> names = list(pattern, mask);
    std::sort(names.begin(), names.end());
    return names;
  }

  DosDirEntry entryOf(std::string_view path, uint8_t mask = 0x3F) {
    DosSearch search;
    DosDirEntry entry;
    EXPECT_TRUE(dos->findFirst(path, mask, search, entry).ok()) << path;
    return entry;
  }

  // Creates a file through the layer with the given content.
  void put(std::string_view path, std::string_view content, uint8_t attr = 0) {
    const DosResult<uint16_t> h = dos->create(path, attr);
    ASSERT_TRUE(h.ok()) << path << " error " << h.status.error;
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(content.data()),
                                         content.size());
    // The count has 16 bits, so content must stay within 65535 bytes.
    EXPECT_EQ(dos->write(h.value, bytes).value, content.size());
    EXPECT_TRUE(dos->close(h.value).ok());
  }

  std::string readAll(std::string_view path) {
    const DosResult<uint16_t> h = dos->open(path, OpenMode::Read);
    EXPECT_TRUE(h.ok()) << path << " error " << h.status.error;
    std::string text;
    uint8_t buffer[4096];
    // The loop ends at a read of zero bytes or at an error.
    for (DosResult<uint16_t> got = dos->read(h.value, buffer); got.ok() && got.value > 0;
         got = dos->read(h.value, buffer)) {
      text.append(reinterpret_cast<const char*>(buffer), got.value);
    }
    dos->close(h.value);
    return text;
  }

  // Declared first because root is built from it, and destroyed last, after the kernel has gone.
  test::TempDir tmp;
  std::string root;
  // The host kernel, with the faults a test injects.
  std::unique_ptr<FaultInjectingKernel> dos;
};

// Lets a failed comparison print both codes instead of raw bytes.
inline std::ostream& operator<<(std::ostream& out, const DosStatus& s) {
  return out << "{error " << s.error << ", critical " << s.critical << "}";
}

constexpr DosStatus fails(uint16_t code) { return DosStatus::fail(code); }
constexpr DosStatus critically(int code) { return DosStatus::criticalError(code); }

}  // namespace vqx
