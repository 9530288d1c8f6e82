#pragma once
// Every host program the program starts (a batch command, a print command) starts as from a
// fresh login shell as far as signals go: none blocked, every one at its default, whatever
// the terminal session had set up.

#include <sys/types.h>

#include <string>

namespace vqx {

struct SpawnStreams {
  int input = -1;              // a descriptor for standard input, or the program's own
  bool discardOutput = false;  // standard output and error to /dev/null
  // A process group of its own (its id is the child's pid), so that ending it ends whatever
  // it started too: a print command's shell and the programs of its pipeline.
  bool ownGroup = false;
};

// Starts program with argv (argv[0] included, null-ended) in the host directory dir.
// 0, with pid set, when it started; otherwise the errno of the failure.
int spawnClean(pid_t& pid, const std::string& program, char* const argv[], const std::string& dir,
               SpawnStreams streams = {});

// Waits for the child; false when its status is lost (an inherited SIGCHLD ignore reaped it).
bool waitChild(pid_t pid, int& status);

}  // namespace vqx
