#pragma once
// Test rigs. ScreenRig: a virtual screen, scripted keys, a fixed clock and a recording
// speaker wired the way a program run wires them. BrowserRig adds a temporary directory as
// drive C: with the DOS layer and a Browser over it. ProgramRig runs the whole program.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/run_program.h"
#include "browser/browser.h"
#include "browser/clock_line.h"
#include "platform/clock/clock.h"
#include "platform/keyboard/scripted_keys.h"
#include "platform/speaker/speaker.h"
#include "platform/video/display.h"
#include "platform/video/video_memory.h"
#include "screen/ui.h"
#include "support/temp_dir.h"

namespace vqx::test {

// The host services of a run: a virtual screen, scripted keys, a clock standing at
// 13:05:09 on 03-07-1989 and a speaker that records its tones.
struct FakeHost {
  using Cells = std::array<Cell, VideoMemory::ROWS * VideoMemory::COLS>;

  explicit FakeHost(bool monochrome) : video(monochrome) {}
  VideoMemory video;
  NullDisplay display;
  ScriptedKeys keys;
  FixedClock clock{LocalTime{1989, 3, 7, 13, 5, 9, 0}};
  RecordingSpeaker speaker;

  std::string row(int r) const { return video.rowText(r); }
  std::string text(int r, int c, int len) const { return video.text(r, c, len); }
  uint8_t attr(int r, int c) const { return video.at(r, c).attr; }
  // Whether rows first..last (except those in skipRows) hold the cells they held in before;
  // the failure names the first cell that differs.
  ::testing::AssertionResult rowsUnchanged(const Cells& before, int first, int last,
                                           std::initializer_list<int> skipRows = {}) const;
};

struct ScreenRig : FakeHost {
  explicit ScreenRig(bool monochrome = false) : FakeHost(monochrome) {}

  ScreenWriter screen{video};
  MessageBoxStack boxes{screen};
  ColorRoles roles;
  ClockLine clockLine{screen, roles, clock};
  Keyboard keyboard{keys, display, video, clock, clockLine};
  Ui ui{screen, boxes, keyboard, roles, speaker};

  // Runs fn until it returns or the scripted keys run out; true when it returned.
  static bool runs(const std::function<void()>& fn);
};

// The DOS layer over drives of temporary directories; C: is the first one.
struct DriveRig {
  DriveRig();
  explicit DriveRig(std::vector<DriveMapping> extraDrives);
  TempDir c;
  std::unique_ptr<DosKernel> kernel;
};

struct BrowserRig : ScreenRig {
  BrowserRig();
  TempDir& c() { return drives.c; }
  DriveRig drives;
  DosServices dos{*drives.kernel};
  Browser browser{ui, dos};
};

// The whole program over its own screen, keys, clock, speaker and drives.
struct ProgramRig : FakeHost {
  explicit ProgramRig(bool monochrome = false) : FakeHost(monochrome) {}
  DriveRig drives;
  TempDir& c() { return drives.c; }

  RunEnd run();
  // Keys that choose C: in the drive menu at start.
  void openDriveC() { keys.press({keys::DOWN, keys::DOWN, keys::ENTER}); }
};

}  // namespace vqx::test
