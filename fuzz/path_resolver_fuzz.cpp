// DOS paths over two drives in a temporary directory, with a directory beside them that no
// path may reach. Whatever the path, a host path the layer gives lies inside its drive, a
// search lists only DOS names, and a current directory is a path of DOS names that leads
// back to the same directory.
// Input: DOS paths, one a line; each is resolved, searched and made the current directory.

#include <filesystem>
#include <memory>
#include <string>

#include "dos_rules.h"
#include "fuzz_check.h"
#include "platform/dos/dos_kernel.h"
#include "support/temp_dir.h"

namespace {

using vqx::fuzz::require;

constexpr std::size_t MOST_PATHS = 64;
constexpr int MOST_ENTRIES = 64;
constexpr uint8_t ALL_ENTRIES = 0x16;

struct Drives {
  Drives() {
    for (const char* dir :
         {"c/sub/deep", "c/Sub Dir", "c/a.b.c", "c/UPPER", "c/café", "d/dir/inner"})
      tmp.makeDir(dir);
    for (const char* file : {"c/file.txt", "c/CMakeLists.txt", "c/sub/deep/x.y", "c/sub/.hidden",
                             "outside/secret.txt"})
      tmp.write(file, "text");
    c = std::filesystem::canonical(tmp / "c").string();
    d = std::filesystem::canonical(tmp / "d").string();
  }
  vqx::test::TempDir tmp;
  std::string c;
  std::string d;
};

const Drives& drives() {
  static const Drives made;
  return made;
}

bool isBelow(const std::string& path, const std::string& root) {
  if (path == root) return true;
  if (path.size() <= root.size() + 1 || path.compare(0, root.size(), root) != 0 ||
      path[root.size()] != '/')
    return false;
  for (std::string_view part :
       vqx::fuzz::splitAt(std::string_view(path).substr(root.size() + 1), '/')) {
    if (part.empty() || part == "." || part == "..") return false;
  }
  return true;
}

// Inside the drive by its text and, as far as it exists, on the host.
void requireInside(const std::string& path, char letter) {
  const std::string& root = letter == 'C' ? drives().c : drives().d;
  require(letter == 'C' || letter == 'D', "only a mapped drive resolves");
  require(isBelow(path, root), "a host path lies inside its drive");
  require(isBelow(std::filesystem::weakly_canonical(path).string(), root),
          "a host path stays inside its drive on the host");
}

char driveOf(std::string_view path, const vqx::DosKernel& dos) {
  if (path.size() >= 2 && path[1] == ':') return vqx::fuzz::upperAscii(path.substr(0, 1))[0];
  return dos.currentDrive();
}

void checkSearch(vqx::DosKernel& dos, std::string_view path) {
  vqx::DosSearch search;
  vqx::DosDirEntry entry;
  vqx::DosStatus status = dos.findFirst(path, ALL_ENTRIES, search, entry);
  for (int i = 0; status.ok() && i < MOST_ENTRIES; ++i) {
    require(vqx::fuzz::isShownName(entry.name), "a search lists DOS names");
    status = dos.findNext(search, entry);
  }
}

void checkCurrentDirectory(vqx::DosKernel& dos, char letter) {
  const vqx::DosResult<std::string> cwd = dos.currentDirectory(letter);
  require(cwd.ok() && !cwd.value.empty() && cwd.value[0] == '\\', "a current directory is a path");
  if (cwd.value != "\\") {
    for (std::string_view part : vqx::fuzz::splitAt(std::string_view(cwd.value).substr(1), '\\'))
      require(vqx::fuzz::isEightDotThree(part), "a current directory is made of DOS names");
  }
  const std::string drive = std::string(1, letter) + ":";
  const vqx::DosResult<std::string> here = dos.hostPath(drive + ".");
  require(here.ok(), "the current directory resolves");
  requireInside(here.value, letter);
  require(dos.changeDirectory(drive + cwd.value).ok(), "the current directory can be entered");
  require(dos.currentDirectory(letter).value == cwd.value, "entering it again changes nothing");
  const vqx::DosResult<std::string> there = dos.hostPath(drive + cwd.value);
  require(there.ok() && there.value == here.value, "its path names the same host directory");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string error;
  const std::unique_ptr<vqx::DosKernel> dos =
      vqx::DosKernel::create({{'C', drives().c}, {'D', drives().d}}, drives().c, error);
  require(dos != nullptr, "the drives map");

  std::size_t count = 0;
  for (std::string_view path : vqx::fuzz::splitAt(vqx::fuzz::asText(data, size), '\n')) {
    if (++count > MOST_PATHS) break;
    if (path.size() == 2 && path[1] == ':') dos->setCurrentDrive(path[0]);
    const vqx::DosResult<std::string> host = dos->hostPath(path);
    if (host.ok()) requireInside(host.value, driveOf(path, *dos));
    dos->getAttributes(path);
    checkSearch(*dos, path);
    if (dos->changeDirectory(path).ok()) checkCurrentDirectory(*dos, driveOf(path, *dos));
  }
  return 0;
}
