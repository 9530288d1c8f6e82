/*
 * Turns command-line arguments into a ProgramOptions through a table whose rows pair an option's
 * spellings with a function that stores its value. parseOptions splits an argument into name and
 * value, finds the row and calls its function, which may refuse the value; the first refusal ends
 * parsing with the reason in error. Drive values pass through parseDrive, whose upper-case letters
 * the duplicate check and effectiveDrives rely on. effectiveDrives runs on the parsed result,
 * since it needs the complete drive list to decide whether to add C.
 */
#include "options/main_options.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>

namespace vqx {
namespace {

// What an option does with its value; false with a reason in error refuses it.
using Apply = bool (*)(ProgramOptions&, std::string_view value, std::string& error);

struct OptionRow {
  char shortName;  // 0: long form only
  // Without the leading dashes, which parseOptions strips before the lookup.
  std::string_view longName;
  bool takesValue;
  Apply apply;
};

// An argument as a reason shows it: quoted, each control character as \xNN, so a newline
// or an escape sequence in it can neither break the one line nor reach the terminal.
std::string quoted(std::string_view text) {
  std::string out(1, '\'');
  for (char c : text) {
    // Where char is signed, bytes from 0x80 up would compare as negative and be escaped; as
    // unsigned they pass through, so UTF-8 names stay readable.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      out += c;
      continue;
    }
    // Exactly a backslash, x, two hex digits and the terminating zero: a tab becomes \x09.
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    out += escaped;
  }
  out += '\'';
  return out;
}

bool addDrive(ProgramOptions& options, std::string_view value, std::string& error) {
  auto drive = parseDrive(value, error);
  if (!drive) return false;
  for (const DriveMapping& d : options.drives) {
    // Both letters are upper case by now, so c=/a after C=/b is refused too.
    if (d.letter == drive->letter) {
      error = std::string("drive ") + drive->letter + ": is given twice";
      return false;
    }
  }
  options.drives.push_back(*drive);
  return true;
}

// A file to append to or "|COMMAND"; the printer itself is made from it by makePrinter.
bool setPrinter(ProgramOptions& options, std::string_view value, std::string& error) {
  // Empty can stand for "not given yet" because an empty value is refused below and so never
  // stored.
  if (!options.printer.empty()) {
    error = "the printer is given twice";
    return false;
  }
  if (value.empty() || value == "|") {
    error = "bad printer " + quoted(value) + ": expected a file or |command";
    return false;
  }
  options.printer = std::string(value);
  return true;
}

bool setBatchFile(ProgramOptions& options, std::string_view value, std::string& error) {
  // The optional itself marks the option as given, so even the empty name from --batch= counts as
  // the first one.
  if (options.batchFile) {
    error = "option '--batch' is given twice";
    return false;
  }
  options.batchFile = std::string(value);
  return true;
}

// The member pointer is a template argument so that each flag gets its own plain function of type
// Apply. Giving a flag twice just sets it again.
template <bool ProgramOptions::*Flag>
bool setFlag(ProgramOptions& options, std::string_view, std::string&) {
  options.*Flag = true;
  return true;
}

// Every option is one row of this table.
constexpr std::array<OptionRow, 7> OPTIONS = {{
    {'d', "drive", true, addDrive},
    {0, "mono", false, setFlag<&ProgramOptions::monochrome>},
    {0, "printer", true, setPrinter},
    {0, "batch", true, setBatchFile},
    {0, "quiet", false, setFlag<&ProgramOptions::quiet>},
    {'h', "help", false, setFlag<&ProgramOptions::help>},
    {0, "version", false, setFlag<&ProgramOptions::version>},
}};

// A nonzero shortName selects the search by letter and longName is then ignored. The result points
// into the static table, so it stays valid.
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
  // Twelve digits keep n below 10^12, and times 1048576 that is about 1.05 * 10^18, well inside 64
  // bits, so nothing below can wrap. A bare K is empty by now and refused.
  if (text.empty() || text.size() > 12) return std::nullopt;
  uint64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<uint64_t>(c - '0');
  }
  if (n == 0) return std::nullopt;
  // For example, 1440K gives 1440 * 1024 = 1474560.
  return n * unit;
}

}  // namespace

std::optional<DriveMapping> parseDrive(std::string_view value, std::string& error) {
  const std::string shown = quoted(value);
  // The length test comes first so that both characters exist. The test against 127 keeps out
  // letters that isalpha accepts only in some locales.
  if (value.size() < 3 || value[1] != '=' || !std::isalpha(static_cast<unsigned char>(value[0])) ||
      static_cast<unsigned char>(value[0]) > 127) {
    error = "bad drive " + shown + ": expected L=DIR, L a letter";
    return std::nullopt;
  }
  DriveMapping drive;
  drive.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
  std::string_view rest = value.substr(2);
  // The flags are taken from the end. A typo such as ",rw" or a stray comma must not quietly
  // become part of the directory and leave the drive "not ready", so every piece after a
  // comma is a flag unless it holds a slash: a directory whose name has a comma is written
  // with a trailing slash ("/a,b/").
  for (;;) {
    // From "/a,ro,size=360K" the size goes first, then ro, leaving "/a". Of two sizes the leftmost
    // is read last and wins.
    auto comma = rest.rfind(',');
    if (comma == std::string_view::npos) break;
    std::string_view flag = rest.substr(comma + 1);
    if (equalsIgnoringCase(flag, "ro")) {
      drive.readOnly = true;
    } else if (flag.size() >= 5 && equalsIgnoringCase(flag.substr(0, 5), "size=")) {
      auto size = parseSize(flag.substr(5));
      if (!size) {
        error = "bad size in drive " + shown + ": N, NK or NM bytes";
        return std::nullopt;
      }
      drive.capacityBytes = *size;
    } else if (flag.find('/') != std::string_view::npos) {
      // Everything to the left belongs to the directory as well: "/a,ro/b" is kept whole and sets
      // no flag.
      break;
    } else {
      error = "bad drive " + shown + ": " + quoted(flag) + " is not ro or size=N";
      return std::nullopt;
    }
    rest = rest.substr(0, comma);
  }
  // Reached by values such as "C=,ro", where the flags used up everything after the equals sign.
  if (rest.empty()) {
    error = "bad drive " + shown + ": no directory";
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
    // The length test leaves a bare "--" to the last branch, which refuses it along with a lone
    // "-".
    if (arg.starts_with("--") && arg.size() > 2) {
      std::string_view name = arg.substr(2);
      // Only the first equals sign splits, so --drive=C=/a yields the value C=/a.
      if (auto eq = name.find('='); eq != std::string_view::npos) {
        value = name.substr(eq + 1);
        name = name.substr(0, eq);
      }
      option = findOption(name, 0);
    } else if (arg.size() >= 2 && arg[0] == '-' && arg[1] != '-') {
      option = findOption({}, arg[1]);
      // The rest of the argument is the value, as in -dC=/a. Short flags therefore cannot be
      // grouped: -hd is refused below.
      if (option && arg.size() > 2) value = arg.substr(2);
    } else {
      error = "unexpected argument " + quoted(arg);
      return std::nullopt;
    }
    if (option == nullptr || (value && !option->takesValue)) {
      error = "unknown option " + quoted(arg);
      return std::nullopt;
    }
    // A value that is present but empty, as in --printer=, does not reach for the next argument.
    if (option->takesValue && !value) {
      if (i + 1 == args.size()) {
        error = "option " + quoted(arg) + " needs a value";
        return std::nullopt;
      }
      // The next argument is taken even if it starts with a dash, and advancing i keeps the loop
      // from reading it as an option.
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
  // Each drive is a copy, so the directories in options stay as given.
  for (DriveMapping drive : options.drives) {
    std::filesystem::path dir(drive.hostDir);
    // Normalizing works on the text alone, without asking the host: ../x from /home/u becomes
    // /home/x. An absolute directory is left untouched.
    if (dir.is_relative())
      drive.hostDir = (std::filesystem::path(startDir) / dir).lexically_normal().string();
    haveC = haveC || drive.letter == 'C';
    drives.push_back(std::move(drive));
  }
  if (!haveC) drives.push_back(DriveMapping{'C', startDir});
  return drives;
}

// Written out by hand, not built from OPTIONS, so a changed row needs its line changed here too.
std::string usageText() {
  return "usage: vorniquadex [options]\n"
         "  -d, --drive L=DIR[,ro][,size=N]   map drive letter L (A-Z) to host directory DIR.\n"
         "                                    ro      the drive is write-protected\n"
         "                                    size=N  the drive holds at most N bytes (suffix K or "
         "M,\n"
         "                                            e.g. 360K, 1440K): free space and writes "
         "obey it\n"
         "                                    A DIR whose name holds a comma ends with /.\n"
         "                                    May be repeated.\n"
         "      --mono                        behave as on a monochrome display adapter\n"
         "      --printer DEST                LPT1 output: a file path (appended), or "
         "\"|command\"\n"
         "                                    (each print job piped to the command's standard "
         "input)\n"
         "                                    default: the file printout.txt in the start "
         "directory\n"
         "      --batch FILE                  run a DOS batch file with the built-in command\n"
         "                                    interpreter (this is how the launcher is started)\n"
         "      --quiet                       no tones\n"
         "  -h, --help                        usage, exit 0\n"
         "      --version                     version, exit 0\n";
}

}  // namespace vqx
