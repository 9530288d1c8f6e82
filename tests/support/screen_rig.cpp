#include "support/screen_rig.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

namespace vqx::test {

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vqx-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // Read-only directories in a test tree must not stop the clean-up.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path ScratchDir::file(const std::string& rel, const std::string& content) const {
  auto p = path_ / rel;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
  return p;
}

std::filesystem::path ScratchDir::dir(const std::string& rel) const {
  auto p = path_ / rel;
  std::filesystem::create_directories(p);
  return p;
}

ScreenRig::ScreenRig(bool monochrome) : video(monochrome) {}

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

ProgramRig::ProgramRig(bool monochrome) : video(monochrome) {}

RunEnd ProgramRig::run() {
  Host host{video, display, keys, clock, speaker, *drives.kernel};
  return runProgram(host);
}

}  // namespace vqx::test
