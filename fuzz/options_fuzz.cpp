// The command line. Parsing never fails without a reason, and the reason is one line for
// standard error; what it accepts maps each drive letter A-Z at most once, to a directory,
// and the drives to map then hold C: exactly once.
// Input: the arguments, split by NUL bytes as the kernel passes them.

#include <set>
#include <string>

#include "fuzz_check.h"
#include "options/main_options.h"

namespace {

using vqx::fuzz::require;

void checkDrives(const vqx::ProgramOptions& options) {
  std::set<char> letters;
  for (const vqx::DriveMapping& drive : options.drives) {
    require(drive.letter >= 'A' && drive.letter <= 'Z', "a drive letter is A-Z");
    require(letters.insert(drive.letter).second, "a drive letter is mapped once");
    require(!drive.hostDir.empty(), "a drive has a directory");
  }
  const std::vector<vqx::DriveMapping> mapped = vqx::effectiveDrives(options, "/start");
  std::size_t driveC = 0;
  for (const vqx::DriveMapping& drive : mapped) {
    driveC += drive.letter == 'C' ? 1 : 0;
    require(!drive.hostDir.empty() && drive.hostDir.front() == '/',
            "a drive to map has an absolute directory");
  }
  require(driveC == 1, "C: is mapped exactly once");
  require(mapped.size() == options.drives.size() + (letters.contains('C') ? 0 : 1),
          "the drives to map are those given and C:");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::vector<std::string_view> args;
  if (size > 0) args = vqx::fuzz::splitAt(vqx::fuzz::asText(data, size), '\0');
  std::string error;
  const std::optional<vqx::ProgramOptions> options = vqx::parseOptions(args, error);
  if (options) {
    checkDrives(*options);
  } else {
    require(!error.empty(), "a refusal gives its reason");
    require(error.find_first_of("\r\n") == std::string::npos, "the reason is one line");
  }
  return 0;
}
