#pragma once
// What the browser tests share: a stand-in for the main frame's body and helpers that fill
// the scratch drive.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "browser/directory_reader.h"
#include "browser/panels.h"
#include "support/fake_frame.h"
#include "support/host_time.h"
#include "support/screen_rig.h"

namespace vqx::test {

// "f001.txt", "f002.txt", ...
inline std::string numbered(const char* prefix, int n, const char* ext = "") {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%03d%s", prefix, n, ext);
  return buf;
}

inline void makeFiles(const TempDir& dir, const std::string& under, int count,
                      const std::string& content = "x") {
  for (int i = 1; i <= count; ++i) dir.write(under + numbered("f", i, ".txt"), content);
}

inline void makeDirs(const TempDir& dir, const std::string& under, int count) {
  for (int i = 1; i <= count; ++i) dir.makeDir(under + numbered("d", i));
}

// The scratch drive's set size, so free space is what the test's own files leave.
constexpr uint64_t SCRATCH_DRIVE_BYTES = 1457664;  // 2,847 clusters of 512 bytes

struct BrowserTest : ::testing::Test {
  RunRig rig{std::vector<DriveMapping>{{'C', "", false, SCRATCH_DRIVE_BYTES}}};
  FakeFrame frame{rig.ui};
  Browser& b = rig.browser;
  DirectoryModel& m = rig.browser.model;

  // Reads mask in Browse mode as the program does, then paints the panels; sorted (F4) for
  // tests that need to know which name is where.
  ReadResult open(const std::string& mask, bool sorted = false) {
    m.searchMask = mask;
    ReadResult r = readDirectory(b, mask, ReadMode::Browse);
    if (sorted) m.sortLists();
    if (r != ReadResult::Cancelled) repaintPanels(b, frame);
    return r;
  }
  std::vector<Tone> tones() const { return rig.speaker.tones; }
};

constexpr Tone FULL_TICK{600, 1};
constexpr Tone HALF_TICK{600, 0.5};

}  // namespace vqx::test
