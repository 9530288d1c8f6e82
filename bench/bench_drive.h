#pragma once
// What the benchmarks share: the end of a benchmark with its reason, the DOS layer over one
// host directory as drive C:, a program run over it, and the file engines of a fresh layer
// over a source C: and a target D:.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/run_context.h"
#include "app/run_program.h"
#include "platform/clock/clock.h"
#include "platform/dos/dos_kernel.h"
#include "platform/keyboard/scripted_keys.h"
#include "platform/printer/recording_printer.h"
#include "platform/speaker/speaker.h"
#include "platform/video/display.h"
#include "platform/video/video_memory.h"

namespace vqx::bench {

using Stopwatch = std::chrono::steady_clock;

inline double seconds(Stopwatch::time_point a, Stopwatch::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

[[noreturn]] inline void fail(const std::string& why) {
  std::fprintf(stderr, "%s\n", why.c_str());
  std::exit(1);
}

// An empty target directory, with the writes of whatever ran before on the disk, so that no
// side is timed while another's writes are still going out.
inline void freshTarget(const std::string& target) {
  std::filesystem::remove_all(target);
  std::filesystem::create_directory(target);
  ::sync();
}

inline std::unique_ptr<DosKernel> kernelOver(const std::vector<DriveMapping>& drives,
                                             const std::string& start) {
  std::string error;
  auto kernel = DosKernel::create(drives, start, error);
  if (!kernel) fail(error);
  return kernel;
}

inline std::unique_ptr<DosKernel> kernelOver(const std::string& dir) {
  return kernelOver({DriveMapping{'C', dir}}, dir);
}

// One program run over drive C: on a virtual screen, with the keys a benchmark scripts.
struct ProgramOnDrive {
  explicit ProgramOnDrive(const std::string& dir) : kernel(kernelOver(dir)) {}
  Host host(KeySource& keys) {
    return Host{video, display, keys, clock, speaker, *kernel, printer};
  }
  RunEnd run(KeySource& keys) { return runProgram(host(keys)); }

  std::unique_ptr<DosKernel> kernel;
  VideoMemory video;
  NullDisplay display;
  FixedClock clock;
  SilentSpeaker speaker;
  RecordingPrinter printer;
};

// The file engines of one fresh DOS layer over C: (source) and D: (target), as a program run
// starts them, with the job of all files of C:\ into D:. The keys answer what the engine
// asks at its end.
struct EnginesOnTwoDrives {
  EnginesOnTwoDrives(const std::string& source, const std::string& target)
      : kernel(kernelOver({DriveMapping{'C', source}, DriveMapping{'D', target}}, source)),
        ctx(Host{video, display, keys, clock, speaker, *kernel, printer}) {}
  FileOps& ops() { return ctx.fileOps; }

  std::unique_ptr<DosKernel> kernel;
  VideoMemory video;
  NullDisplay display;
  ScriptedKeys keys;
  SystemClock clock;
  SilentSpeaker speaker;
  RecordingPrinter printer;
  RunContext ctx;
  const FileJob job{{"C:", "C:\\*.*"}, "D:", std::nullopt};
};

}  // namespace vqx::bench
