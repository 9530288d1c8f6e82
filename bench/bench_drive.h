#pragma once
// What the benchmarks share: the DOS layer over one host directory as drive C: (or the end
// of the benchmark with its reason), and a program run over it.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/run_program.h"
#include "platform/clock/clock.h"
#include "platform/dos/dos_kernel.h"
#include "platform/printer/recording_printer.h"
#include "platform/speaker/speaker.h"
#include "platform/video/display.h"
#include "platform/video/video_memory.h"

namespace vqx::bench {

using Stopwatch = std::chrono::steady_clock;

inline double seconds(Stopwatch::time_point a, Stopwatch::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

inline std::unique_ptr<DosKernel> kernelOver(const std::string& dir) {
  std::string error;
  auto kernel = DosKernel::create({DriveMapping{'C', dir}}, dir, error);
  if (!kernel) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
  return kernel;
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

}  // namespace vqx::bench
