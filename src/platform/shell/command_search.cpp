/*
 * Resolves a typed command word to what should run. findCommand tests for the program's own word
 * first, then asks the emulated DOS through findDosFile about the runnable extensions, and only
 * then walks the host's PATH with onPath, so a DOS file can hide a host tool of the same name.
 */
#include "platform/shell/command_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <optional>

#include "platform/shell/ascii_text.h"
#include "platform/shell/batch_line.h"

namespace vqx {
namespace {

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = ascii::upper(c);
  return out;
}

struct Extension {
  std::string_view ext;
  CommandKind kind;
};

// In the order DOS tries them for a name given without extension.
constexpr std::array<Extension, 3> RUNNABLE = {{
    {"COM", CommandKind::HostFile},
    {"EXE", CommandKind::HostFile},
    {"BAT", CommandKind::BatchFile},
}};

bool isExecutableFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::optional<std::string> onPath(std::string_view name, std::string_view pathList) {
  while (!pathList.empty()) {
    const std::size_t colon = pathList.find(':');
    const std::string_view dir = pathList.substr(0, colon);
    pathList = colon == std::string_view::npos ? std::string_view{} : pathList.substr(colon + 1);
    // Empty and relative entries are skipped: "/bin::/usr/bin" gives two directories to search.
    if (!dir.starts_with('/')) continue;
    std::string candidate(dir);
    candidate.append("/").append(name);
    if (isExecutableFile(candidate)) return candidate;
  }
  return {};
}

}  // namespace

std::optional<std::string> findDosFile(DosKernel& dos, std::string_view path) {
  const DosResult<uint8_t> attr = dos.getAttributes(path);
  if (!attr.ok() || (attr.value & (dosattr::DIRECTORY | dosattr::VOLUME)) != 0) return {};
  DosResult<std::string> host = dos.hostPath(path);
  if (!host.ok()) return {};
  return std::move(host.value);
}

CommandTarget findCommand(DosKernel& dos, std::string_view word, std::string_view pathList) {
  if (isProgramWord(word)) return {CommandKind::Program, {}};
  const std::string name = upper(word);

  const std::size_t base = name.find_last_of("\\:");
  const std::size_t dot = name.rfind('.');
  // A dot counts only after the last backslash or colon: in "..\TOOLS" the last dot is at 1 and
  // the separator at 2, so there is no extension and all three are tried in turn.
  const bool hasExtension = dot != std::string::npos && (base == std::string::npos || dot > base);
  for (const Extension& e : RUNNABLE) {
    // RUN.BAT passes only the BAT entry and is looked up as typed; NOTES.TXT passes none and goes
    // on to the PATH search.
    if (hasExtension && name.substr(dot + 1) != e.ext) continue;
    const std::string path =
        hasExtension ? std::string(word) : std::string(word) + "." + std::string(e.ext);
    if (auto host = findDosFile(dos, path)) return {e.kind, std::move(*host)};
  }

  // A word with a drive or directory ends here as NotFound, the default kind.
  if (word.empty() || word.find_first_of("\\/:") != std::string_view::npos) return {};
  std::string lower(word);
  for (char& c : lower) c = ascii::lower(c);
  for (const std::string& candidate : {std::string(word), lower}) {
    if (auto host = onPath(candidate, pathList))
      return {CommandKind::PathProgram, std::move(*host)};
  }
  return {};
}

}  // namespace vqx
