#pragma once
// One run of the program over a set of host services: start-up, the main screen and the
// dispatcher of the re-entry points, until the user quits or the keyboard closes.

namespace vqx {

class Clock;
class Display;
class DosKernel;
class KeySource;
class Printer;
class Speaker;
class VideoMemory;

struct Host {
  VideoMemory& video;
  Display& display;
  KeySource& keys;
  Clock& clock;
  Speaker& speaker;
  DosKernel& dos;
  Printer& printer;  // LPT1
};

enum class RunEnd {
  Quit,         // the user ended the program (Y at the quit question)
  InputClosed,  // no key can come any more: a test script ran out, or a signal ended it
  Run,          // the program ended so that the run file starts what the user chose
  // The run file could not be reset at start, and the user ended the program there or went
  // on without Run: it may still hold an earlier Run, which must not run again.
  RunFileStale,
};

RunEnd runProgram(const Host& host);

}  // namespace vqx
