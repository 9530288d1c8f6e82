#include "app/run_context.h"

namespace vqx {

RunContext::RunContext(const Host& services)
    : host(services),
      screen(services.video),
      clock(screen, roles, services.clock),
      keyboard(services.keys, services.display, services.video, services.clock, clock),
      boxes(screen),
      ui(screen, boxes, keyboard, roles, services.speaker),
      dos(services.dos),
      browser(ui, dos),
      fileOps(browser) {
  // Enter at a disk prompt or at a prompt for a new disk: the floppy may be another.
  ui.whenRetried([this] { dos.removableDisksMayChange(); });
}

}  // namespace vqx
