#pragma once
// Everything one program run works with, built from the host services in one place: the
// program builds one per run, and the test rigs build exactly the same. A service a run
// needs (the printer, the run file) is one member here.

#include "app/run_program.h"
#include "browser/browser.h"
#include "browser/clock_line.h"
#include "config/color_set.h"
#include "dos/dos_services.h"
#include "fileitem/run_file.h"
#include "fileops/file_ops.h"
#include "screen/ui.h"

namespace vqx {

struct RunContext {
  explicit RunContext(const Host& services);
  RunContext(const RunContext&) = delete;
  RunContext& operator=(const RunContext&) = delete;

  // A copy: the services themselves are references, and a context may outlive the Host value
  // it was made from.
  const Host host;
  ScreenWriter screen;
  ColorRoles roles;
  ClockLine clock;
  Keyboard keyboard;
  MessageBoxStack boxes;
  Ui ui;
  ColorSet colors;
  DosServices dos;
  Browser browser;
  FileOps fileOps;
  RunSetup runSetup;
};

}  // namespace vqx
