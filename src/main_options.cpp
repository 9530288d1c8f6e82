/*
 * Turns the command line into ProgramOptions and the drive list the program starts with.
 * parseOptions splits each argument into an option and perhaps a value, looks the option up in a
 * table and lets that row's function store the result. The first refusal ends the parse with its
 * reason in error. Help and version are merely recorded here, for the caller to act on.
 * effectiveDrives runs afterwards, since it needs the complete list of drives.
 */
#include "main_options.h"

#include <array>
#include <cctype>
#include <filesystem>

namespace vqx {
namespace {

// What an option does with its value; false with a reason in error refuses it.
using Apply = bool (*)(ProgramOptions&, std::string_view value, std::string& error);

struct OptionRow {
  char shortName;  // 0: long form only
  std::string_view longName;
  // Decides both ways: a row with true may consume the next argument, and a row with false refuses
  // an attached value.
  bool takesValue;
  Apply apply;
};

// parseDrive has already put the letter in upper case, so c=/a followed by C=/b is caught as a
// duplicate.
bool addDrive(ProgramOptions& options, std::string_view value, std::string& error) {
  auto drive = parseDrive(value, error);
  if (!drive) return false;
  for (const DriveMapping& d : options.drives) {
    if (d.letter == drive->letter) {
      error = std::string("drive ") + drive->letter + ": is given twice";
      return false;
    }
  }
  options.drives.push_back(*drive);
  return true;
}

bool setBatchFile(ProgramOptions& options, std::string_view value, std::string& error) {
  if (options.batchFile) {
    error = "option '--batch' is given twice";
    return false;
  }
  options.batchFile = std::string(value);
  return true;
}

// The member pointer is a template argument, so each flag gets a plain function that fits the
// Apply pointer. Repeating a flag is harmless.
template <bool ProgramOptions::*Flag>
bool setFlag(ProgramOptions& options, std::string_view, std::string&) {
  options.*Flag = true;
  return true;
}

// Every option is one row of this table.
constexpr std::array<OptionRow, 6> OPTIONS = {{
    {'d', "drive", true, addDrive},
    {0, "mono", false, setFlag<&ProgramOptions::monochrome>},
    {0, "batch", true, setBatchFile},
    {0, "quiet", false, setFlag<&ProgramOptions::quiet>},
    {'h', "help", false, setFlag<&ProgramOptions::help>},
    {0, "version", false, setFlag<&ProgramOptions::version>},
}};

// A nonzero shortName selects the search by letter, otherwise longName is compared. Rows without a
// short form hold 0 and so cannot match a letter.
const OptionRow* findOption(std::string_view longName, char shortName) {
  for (const OptionRow& option : OPTIONS) {
    if (shortName != 0 ? option.shortName == shortName : option.longName == longName)
      return &option;
  }
  return nullptr;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// N, NK or NM; positive and small enough to count in bytes.
std::optional<uint64_t> parseSize(std::string_view text) {
  uint64_t unit = 1;
  if (!text.empty()) {
    char last = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
    if (last == 'K' || last == 'M') {
      unit = last == 'K' ? 1024 : 1024 * 1024;
      text.remove_suffix(1);
    }
  }
  // Checked after the suffix is gone, so a bare K is refused. Twelve digits times 1048576 stay
  // below 2^64, so neither the loop nor the final product can overflow; 360K gives 368640.
  if (text.empty() || text.size() > 12) return std::nullopt;
  uint64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<uint64_t>(c - '0');
  }
  if (n == 0) return std::nullopt;
  return n * unit;
}

}  // namespace

// For c=/games,x,ro,size=360K the loop takes off size=360K, then ro, and stops at x. The result is
// drive C on /games,x, write-protected, with 368640 bytes.
std::optional<DriveMapping> parseDrive(std::string_view value, std::string& error) {
  std::string quoted(1, '\'');
  quoted.append(value).push_back('\'');
  // The length test comes first because it guards the two index accesses. The limit of 127 keeps
  // out letters that a locale might add to isalpha.
  if (value.size() < 3 || value[1] != '=' || !std::isalpha(static_cast<unsigned char>(value[0])) ||
      static_cast<unsigned char>(value[0]) > 127) {
    error = "bad drive " + quoted + ": expected L=DIR, L a letter";
    return std::nullopt;
  }
  DriveMapping drive;
  drive.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
  std::string_view rest = value.substr(2);
  // The flags are taken from the end, so a directory name may itself hold a comma.
  for (;;) {
    auto comma = rest.rfind(',');
    if (comma == std::string_view::npos) break;
    std::string_view flag = rest.substr(comma + 1);
    if (equalsIgnoringCase(flag, "ro")) {
      drive.readOnly = true;
    } else if (flag.size() >= 5 && equalsIgnoringCase(flag.substr(0, 5), "size=")) {
      auto size = parseSize(flag.substr(5));
      if (!size) {
        error = "bad size in drive " + quoted + ": N, NK or NM bytes";
        return std::nullopt;
      }
      // Flags are read from right to left, so when size is repeated the leftmost one is stored
      // last and wins.
      drive.capacityBytes = *size;
    } else {
      // An unknown flag is not an error: it and everything before it stay in the directory name,
      // even an ro further left.
      break;
    }
    rest = rest.substr(0, comma);
  }
  // A value such as C=,ro passes the length test above but has nothing left once its flag is
  // removed.
  if (rest.empty()) {
    error = "bad drive " + quoted + ": no directory";
    return std::nullopt;
  }
  drive.hostDir = std::string(rest);
  return drive;
}

std::optional<ProgramOptions> parseOptions(std::span<const std::string_view> args,
                                           std::string& error) {
  ProgramOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    const OptionRow* option = nullptr;
    std::optional<std::string_view> value;
    if (arg.starts_with("--") && arg.size() > 2) {
      std::string_view name = arg.substr(2);
      // Only the first equals sign splits, so --drive=C=/x keeps C=/x whole as the value.
      if (auto eq = name.find('='); eq != std::string_view::npos) {
        value = name.substr(eq + 1);
        name = name.substr(0, eq);
      }
      option = findOption(name, 0);
    } else if (arg.size() >= 2 && arg[0] == '-' && arg[1] != '-') {
      option = findOption({}, arg[1]);
      // The rest of a short option is its value, as in -dC=/x. Short flags therefore cannot be
      // bundled: -hx is refused below because h takes no value.
      if (option && arg.size() > 2) value = arg.substr(2);
    } else {
      error = "unexpected argument '" + std::string(arg) + "'";
      return std::nullopt;
    }
    if (option == nullptr || (value && !option->takesValue)) {
      error = "unknown option '" + std::string(arg) + "'";
      return std::nullopt;
    }
    if (option->takesValue && !value) {
      if (i + 1 == args.size()) {
        error = "option '" + std::string(arg) + "' needs a value";
        return std::nullopt;
      }
      // The next argument is taken as it stands, even if it begins with a dash, and the increment
      // keeps the loop from reading it again as an option.
      value = args[++i];
    }
    if (!option->apply(options, value.value_or(std::string_view{}), error)) return std::nullopt;
  }
  return options;
}

std::vector<DriveMapping> effectiveDrives(const ProgramOptions& options,
                                          const std::string& startDir) {
  std::vector<DriveMapping> drives;
  bool haveC = false;
  for (DriveMapping drive : options.drives) {
    std::filesystem::path dir(drive.hostDir);
    // Relative directories are anchored to startDir: with /home/u, the directory ../x becomes
    // /home/x. An absolute one is passed on as typed.
    if (dir.is_relative())
      drive.hostDir = (std::filesystem::path(startDir) / dir).lexically_normal().string();
    // The letter has to be read before the move on the next line gives the mapping away.
    haveC = haveC || drive.letter == 'C';
    drives.push_back(std::move(drive));
  }
  // Drive C is always present: without a mapping of its own it stands for the start directory,
  // added after the user's drives.
  if (!haveC) drives.push_back(DriveMapping{'C', startDir});
  return drives;
}

// This text is not built from OPTIONS, so a new row there needs its own line here.
std::string usageText() {
  return "usage: vorniquadex [options]\n"
         "  -d, --drive L=DIR[,ro][,size=N]   map drive letter L (A-Z) to host directory DIR.\n"
         "                                    ro      the drive is write-protected\n"
         "                                    size=N  the drive holds at most N bytes (suffix K or "
         "M,\n"
         "                                            e.g. 360K, 1440K): free space and writes "
         "obey it\n"
         "                                    May be repeated.\n"
         "      --mono                        behave as on a monochrome display adapter\n"
         "      --batch FILE                  run a DOS batch file with the built-in command\n"
         "                                    interpreter (this is how the launcher is started)\n"
         "      --quiet                       no tones\n"
         "  -h, --help                        usage, exit 0\n"
         "      --version                     version, exit 0\n";
}

}  // namespace vqx
