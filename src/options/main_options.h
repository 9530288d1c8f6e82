#pragma once
// The command line. Parsing is separate from acting on it, so every rule (drive letters,
// sizes, unknown options) is testable, and main can refuse bad options before the screen
// is touched.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_types.h"

namespace vqx {

struct ProgramOptions {
  bool help = false;
  bool version = false;
  bool monochrome = false;
  bool quiet = false;
  std::vector<DriveMapping> drives;      // as given; see effectiveDrives
  std::string printer;                   // --printer as given; empty: the default file
  std::optional<std::string> batchFile;  // --batch: run it instead of the program
};

// The arguments after the program name. nullopt with a one-line reason in error when an
// option is unknown, lacks its value, or a drive or the printer is malformed or given twice.
std::optional<ProgramOptions> parseOptions(std::span<const std::string_view> args,
                                           std::string& error);
// One --drive value: L=DIR[,ro][,size=N], N in bytes with an optional K or M suffix. The
// letter comes back upper case, DIR as given. Any other piece after a comma is refused,
// unless it holds a slash and so belongs to DIR.
std::optional<DriveMapping> parseDrive(std::string_view value, std::string& error);
// The drives to map: those given, with relative directories taken from startDir, and C: as
// startDir itself unless C was given.
std::vector<DriveMapping> effectiveDrives(const ProgramOptions& options,
                                          const std::string& startDir);

std::string usageText();

}  // namespace vqx
