#pragma once
// Where a batch command word leads, as COMMAND.COM looks: the program itself, then a program
// or batch file in the current DOS directory (a name without extension tries .COM, .EXE and
// .BAT in that order), then a program on the host's PATH.

#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/dos_kernel.h"

namespace vqx {

enum class CommandKind {
  Program,    // VRNQDEX or VRNQDEX.EXE: this program, started again
  BatchFile,  // a .BAT file
  HostFile,   // a .COM or .EXE file, which must be a host executable
  PathProgram,
  NotFound,
};

struct CommandTarget {
  CommandKind kind = CommandKind::NotFound;
  std::string hostPath;  // of the file, for every kind that has one
};

// The host path of a DOS path that names a file (not a directory), if it does.
std::optional<std::string> findDosFile(DosKernel& dos, std::string_view path);

// pathList is the host's PATH. Only plain names (no drive, no directory) are looked up there,
// as typed and then in lower case, since DOS batch files are mostly written in capitals; only
// absolute directories count, as the child does not run in this process's directory.
CommandTarget findCommand(DosKernel& dos, std::string_view word, std::string_view pathList);

}  // namespace vqx
