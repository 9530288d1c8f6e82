#pragma once
// Test rigs. FakeHost: the host services of a run (a virtual screen, scripted keys, a fixed
// clock, a recording speaker and display). RunRig adds a scratch drive C: and builds a run
// context over both exactly as a program run builds it. ProgramRig runs the whole program.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/run_context.h"
#include "platform/clock/clock.h"
#include "platform/dos/fault_injector.h"
#include "platform/keyboard/scripted_keys.h"
#include "platform/printer/recording_printer.h"
#include "platform/speaker/speaker.h"
#include "platform/video/display.h"
#include "platform/video/video_memory.h"
#include "support/temp_dir.h"

namespace vqx::test {

// A display that counts what it is given and shows it to a test that asks.
struct RecordingDisplay final : Display {
  void present(const VideoMemory& video) override {
    ++presents;
    if (onPresent) onPresent(video);
  }
  int presents = 0;
  std::function<void(const VideoMemory&)> onPresent;
};

// The host services of a run: a virtual screen, scripted keys, a clock standing at
// 13:05:09 on 03-07-1989 and a speaker that records its tones.
struct FakeHost {
  using Cells = std::array<Cell, VideoMemory::ROWS * VideoMemory::COLS>;

  explicit FakeHost(bool monochrome) : video(monochrome) {}
  VideoMemory video;
  RecordingDisplay display;
  ScriptedKeys keys;
  FixedClock clock{LocalTime{1989, 3, 7, 13, 5, 9, 0}};
  RecordingSpeaker speaker;
  RecordingPrinter printer;

  std::string row(int r) const { return video.rowText(r); }
  std::string text(int r, int c, int len) const { return video.text(r, c, len); }
  uint8_t attr(int r, int c) const { return video.at(r, c).attr; }
  // Whether rows first..last (except those in skipRows) hold the cells they held in before;
  // the failure names the first cell that differs.
  ::testing::AssertionResult rowsUnchanged(const Cells& before, int first, int last,
                                           std::initializer_list<int> skipRows = {}) const;
};

// The DOS layer over drives of temporary directories; C: is the first one. A mapping of C
// without a directory gives the scratch drive its options (a set size, say), so a test
// knows its free space exactly.
struct DriveRig {
  DriveRig();
  explicit DriveRig(std::vector<DriveMapping> extraDrives);
  TempDir c;
  // The host kernel, with the faults a test injects.
  std::unique_ptr<FaultInjectingKernel> kernel;
};

// A run context over the fake host and a scratch drive C:.
struct RunRig : FakeHost {
  explicit RunRig(bool monochrome = false) : FakeHost(monochrome) {}
  // C: and more drives (A:, B:, D: ... over directories the test made or leaves missing).
  explicit RunRig(std::vector<DriveMapping> extraDrives)
      : FakeHost(false), drives(std::move(extraDrives)) {}
  TempDir& c() { return drives.c; }

  DriveRig drives;
  Host host{video, display, keys, clock, speaker, *drives.kernel, printer};
  RunContext ctx{host};
  ScreenWriter& screen = ctx.screen;
  MessageBoxStack& boxes = ctx.boxes;
  ColorRoles& roles = ctx.roles;
  ClockLine& clockLine = ctx.clock;
  Keyboard& keyboard = ctx.keyboard;
  Ui& ui = ctx.ui;
  DosServices& dos = ctx.dos;
  Browser& browser = ctx.browser;
  FileOps& ops = ctx.fileOps;

  // Runs fn until it returns or the scripted keys run out; true when it returned.
  static bool runs(const std::function<void()>& fn);
};

// The whole program over its own screen, keys, clock, speaker and drives.
struct ProgramRig : FakeHost {
  explicit ProgramRig(bool monochrome = false) : FakeHost(monochrome) {}
  DriveRig drives;
  TempDir& c() { return drives.c; }

  // Runs the program until it ends. A key or action left over fails the test: the program
  // asked less than the script expected.
  RunEnd run();
  // Keys that choose C: in the drive menu at start.
  void openDriveC() { keys.press({keys::DOWN, keys::DOWN, keys::ENTER}); }
};

// Names in directory order, as a find walk of its own gives them ("." and ".." left out).
// Entries created within one tick of the host clock have no fixed order, so tests take the
// order from the DOS layer instead of assuming creation order.
std::vector<std::string> dosOrder(DosServices& dos, const std::string& mask);

}  // namespace vqx::test
