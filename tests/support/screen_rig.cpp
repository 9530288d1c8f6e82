#include "support/screen_rig.h"

#include <stdexcept>

namespace vqx::test {

bool ScreenRig::runs(const std::function<void()>& fn) {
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
  drives.insert(drives.end(), extraDrives.begin(), extraDrives.end());
  std::string error;
  kernel = DosKernel::create(drives, c.path().string(), error);
  if (!kernel) throw std::runtime_error("DosKernel::create: " + error);
}

BrowserRig::BrowserRig() = default;

RunEnd ProgramRig::run() {
  Host host{video, display, keys, clock, speaker, *drives.kernel};
  return runProgram(host);
}

}  // namespace vqx::test
