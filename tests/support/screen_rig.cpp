/*
 * Builds the fake machine the tests run on and drives code over it. The drive rig makes a kernel
 * over temporary directories and wraps it for fault injection; the other rigs pass that kernel on
 * with the fake screen, keys and clock.
 */
#include "support/screen_rig.h"

#include <algorithm>
#include <stdexcept>

namespace vqx::test {

::testing::AssertionResult FakeHost::rowsUnchanged(const Cells& before, int first, int last,
                                                   std::initializer_list<int> skipRows) const {
  for (int r = first; r <= last; ++r) {
    if (std::find(skipRows.begin(), skipRows.end(), r) != skipRows.end()) continue;
    // Maps 1-based coordinates to the flat copy: with 80 columns, row 3, column 22 is index 181.
    for (int c = 1; c <= VideoMemory::COLS; ++c)
      if (!(video.at(r, c) == before[(r - 1) * VideoMemory::COLS + c - 1]))
        return ::testing::AssertionFailure() << "cell " << r << "," << c << " changed";
  }
  return ::testing::AssertionSuccess();
}

bool RunRig::runs(const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (const InputClosed&) {
    return false;
  }
}

DriveRig::DriveRig() : DriveRig(std::vector<DriveMapping>{}) {}

DriveRig::DriveRig(std::vector<DriveMapping> extraDrives) {
  std::vector<DriveMapping> drives{DriveMapping{'C', c.path().string()}};
  for (DriveMapping& extra : extraDrives) {
    // A C mapping without a directory takes over the first entry, keeping its options and C's
    // place in the list; others are appended.
    if (extra.letter == 'C' && extra.hostDir.empty()) {
      extra.hostDir = c.path().string();
      drives.front() = extra;
    } else {
      drives.push_back(extra);
    }
  }
  std::string error;
  std::unique_ptr<DosKernel> host = DosKernel::create(drives, c.path().string(), error);
  if (!host) throw std::runtime_error("DosKernel::create: " + error);
  kernel = std::make_unique<FaultInjectingKernel>(std::move(host));
}

RunEnd ProgramRig::run() {
  Host host{video, display, keys, clock, speaker, *drives.kernel, printer};
  const RunEnd end = runProgram(host);
  EXPECT_TRUE(keys.closed()) << "the program ended before its script was used up";
  return end;
}

std::vector<std::string> dosOrder(DosServices& dos, const std::string& mask) {
  std::vector<std::string> names;
  // The find walk continues inside dos, so findNext has to follow directly on this findFirst.
  for (auto found = dos.findFirst(mask, searchattr::LISTING); found.ok(); found = dos.findNext())
    if (found.value.name[0] != '.') names.push_back(found.value.name);
  return names;
}

}  // namespace vqx::test
