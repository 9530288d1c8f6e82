#include "platform/shell/batch_runner.h"

#include <errno.h>
#include <signal.h>

#include <cstring>

#include "platform/shell/ascii_text.h"
#include "platform/shell/child_process.h"
#include "platform/shell/command_search.h"
#include "platform/shell/host_file.h"

namespace vqx {
namespace {

bool isDriveOnly(std::string_view path) { return path.size() == 2 && path[1] == ':'; }

BatchResult unreadable(std::string_view name, int error) {
  return {BatchEnd::Unreadable,
          "cannot read batch file '" + std::string(name) + "': " + std::strerror(error)};
}

// Why a host file that was found could not be started, in one line.
std::string startFailure(int error) {
  switch (error) {
    case EACCES:
      return "it is not executable on this host";
    case ENOEXEC:
      return "it is neither a #! script nor a program of this host";
    default:
      return std::strerror(error);
  }
}

}  // namespace

BatchResult BatchRunner::run(const std::string& file) {
  int error = load(file);
  if (error == ENOENT || error == ENOTDIR) {
    if (auto host = findDosFile(host_.dos, file)) error = load(*host);
  }
  if (error != 0) return unreadable(file, error);
  while (next_ < lines_.size()) {
    if (host_.console.takeInterrupt()) {
      if (auto end = askToTerminate()) return *end;
    }
    const BatchLine line = parseBatchLine(lines_[next_++]);
    if (auto end = step(line)) return *end;
  }
  return {};
}

std::optional<BatchResult> BatchRunner::askToTerminate() {
  // The terminal has echoed "^C" where the output was: the question goes on a line of its own.
  host_.console.newLine();
  const std::optional<bool> yes = host_.console.askYesNo("Terminate batch job (Y/N)? ");
  if (!yes) return BatchResult{BatchEnd::Stopped, {}};
  if (*yes) return BatchResult{BatchEnd::Interrupted, {}};
  return {};
}

std::optional<BatchResult> BatchRunner::step(const BatchLine& line) {
  if (line.verb == BatchVerb::Nothing) return {};
  if (echo_ && !line.quiet) {
    host_.console.newLine();
    say(prompt() + line.shown);
  }
  switch (line.verb) {
    case BatchVerb::Nothing:
    case BatchVerb::Remark:
      break;
    case BatchVerb::EchoOff:
      echo_ = false;
      break;
    case BatchVerb::EchoOn:
      echo_ = true;
      break;
    case BatchVerb::EchoState:
      say(echo_ ? "ECHO is on" : "ECHO is off");
      break;
    case BatchVerb::EchoText:
      say(line.text);
      break;
    case BatchVerb::ChangeDrive:
      if (!host_.dos.setCurrentDrive(line.word[0]).ok()) say("Invalid drive");
      break;
    case BatchVerb::ChangeDir:
      changeDirectory(line.text);
      break;
    case BatchVerb::Pause:
      if (!host_.console.pause("Press any key to continue . . ."))
        return BatchResult{BatchEnd::Stopped, {}};
      host_.console.newLine();
      break;
    case BatchVerb::ClearScreen:
      host_.console.clear();
      break;
    case BatchVerb::Command:
      return command(line);
  }
  return {};
}

std::optional<BatchResult> BatchRunner::command(const BatchLine& line) {
  const CommandTarget target = findCommand(host_.dos, line.word, host_.pathList);
  switch (target.kind) {
    case CommandKind::Program:
      switch (host_.startProgram()) {
        case ProgramEnd::Ended:
          break;
        case ProgramEnd::StopBatch:
          return BatchResult{BatchEnd::Stopped, {}};
        case ProgramEnd::EndBatch:
          return BatchResult{BatchEnd::EndedByProgram, {}};
      }
      break;
    case CommandKind::BatchFile:
      // Control passes to it for good, as in DOS: the rest of this file never runs.
      if (const int error = load(target.hostPath); error != 0) return unreadable(line.word, error);
      break;
    case CommandKind::HostFile:
      runHostFile(target.hostPath, target.hostPath, line);
      break;
    case CommandKind::PathProgram:
      // Its own file name, not the word as typed: tools that go by their name find it.
      runHostFile(target.hostPath, target.hostPath.substr(target.hostPath.rfind('/') + 1), line);
      break;
    case CommandKind::NotFound:
      say("Bad command or file name");
      break;
  }
  return {};
}

int BatchRunner::load(const std::string& hostPath) {
  std::string content;
  if (const int error = readWholeFile(hostPath, content); error != 0) return error;
  lines_ = splitBatchLines(content);
  next_ = 0;
  return 0;
}

void BatchRunner::changeDirectory(const std::string& path) {
  if (path.empty() || isDriveOnly(path)) {
    const std::optional<std::string> dir = directoryOf(path.empty() ? 0 : path[0]);
    say(dir ? *dir : "Invalid drive");
    return;
  }
  const DosStatus status = host_.dos.changeDirectory(path);
  if (status.error == doserr::INVALID_DRIVE) {
    say("Invalid drive");
  } else if (!status.ok()) {
    say("Invalid directory");
  }
}

void BatchRunner::runHostFile(const std::string& hostPath, std::string argv0,
                              const BatchLine& line) {
  std::vector<std::string> argv{std::move(argv0)};
  argv.insert(argv.end(), line.args.begin(), line.args.end());
  // DOS programs start in the current directory; a missing one fails the start below.
  const DosResult<std::string> dir = host_.dos.hostPath(directoryOf(0).value_or(""));
  const ChildStatus status = runChild(hostPath, argv, dir.value);
  if (status.startError != 0)
    say("Cannot run " + line.word + ": " + startFailure(status.startError));
  // Ctrl+C leaves the terminal's "^C" where the child was writing: end that line, as a
  // shell does, so the batch goes on at the start of the next.
  if (status.signal == SIGINT) host_.console.newLine();
}

void BatchRunner::say(std::string_view text) {
  host_.console.write(text);
  host_.console.newLine();
}

std::optional<std::string> BatchRunner::directoryOf(char drive) const {
  const char letter = drive == 0 ? host_.dos.currentDrive() : ascii::upper(drive);
  const DosResult<std::string> dir = host_.dos.currentDirectory(letter);
  if (!dir.ok()) return {};
  return std::string(1, letter) + ":" + dir.value;
}

std::string BatchRunner::prompt() const { return directoryOf(0).value_or("") + ">"; }

}  // namespace vqx
