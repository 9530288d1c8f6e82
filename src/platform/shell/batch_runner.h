#pragma once
// The small command interpreter that runs DOS batch files on this host, as COMMAND.COM
// would: the launcher that starts the program and the run file it leaves behind. Built-in
// commands act on the emulated DOS; programs and host commands run as child processes on
// the real terminal, which no program screen holds while the runner works.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_kernel.h"
#include "platform/shell/batch_console.h"
#include "platform/shell/batch_line.h"

namespace vqx {

// How the program, started from a batch line, ended.
enum class ProgramEnd {
  Ended,      // the user quit or chose Run: the next line runs
  StopBatch,  // the terminal went away or a termination signal came
  // The program could not reset its run file, which may still hold an earlier Run: the
  // batch must not go on into it.
  EndBatch,
};

enum class BatchEnd {
  Finished,        // the last line ran
  Unreadable,      // a batch file could not be read; message says which and why
  Stopped,         // the program or a wait for a key gave up the session
  Interrupted,     // Ctrl+C, and Y at "Terminate batch job (Y/N)?"
  EndedByProgram,  // the program asked that no further line run
};

struct BatchResult {
  BatchEnd end = BatchEnd::Finished;
  std::string message;
};

struct BatchHost {
  DosKernel& dos;
  BatchConsole& console;
  // Runs the program once in this process, with a fresh program context.
  std::function<ProgramEnd()> startProgram;
  std::string pathList;  // the host's PATH, where other commands are found
};

class BatchRunner {
 public:
  explicit BatchRunner(BatchHost host) : host_(std::move(host)) {}

  // file is a host path (a relative one from this process's directory) or, when no host
  // file has that name, a DOS path. The whole file is read before its first line runs, so a
  // command that rewrites it does not change what runs; the same holds for every batch file
  // control passes to.
  BatchResult run(const std::string& file);

 private:
  // The batch ends with the result, or nullopt: the next line runs.
  std::optional<BatchResult> step(const BatchLine& line);
  std::optional<BatchResult> command(const BatchLine& line);
  // Ctrl+C between two lines: DOS's question; Y ends every batch level.
  std::optional<BatchResult> askToTerminate();
  // Makes the file the one that runs, from its first line; 0 or why it cannot be read.
  int load(const std::string& hostPath);
  void changeDirectory(const std::string& path);
  void runHostFile(const std::string& hostPath, std::string argv0, const BatchLine& line);
  void say(std::string_view text);
  // "C:\DOS": the drive (0 the current one) and its current directory, unless invalid.
  std::optional<std::string> directoryOf(char drive) const;
  std::string prompt() const;

  BatchHost host_;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  bool echo_ = true;
};

}  // namespace vqx
