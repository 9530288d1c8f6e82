#pragma once
// A file of drive C: highlighted with the file process menu drawn over the panels, as the
// file items start from, and the host's view of a file: its modification time (local, as
// the DOS layer reads and sets it) and its DOS attribute.

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <string>

#include "support/fileops_rig.h"
#include "support/host_time.h"

namespace vqx::test {

struct ItemRig : FileOpsRig {
  // Shows C:, highlights the file of that DOS name, draws the file menu and the clock, as
  // the screen is when an item is chosen; returns the file's position.
  int open(const std::string& dosName) {
    show();
    const int pos = filePos(dosName);
    highlightFile(pos);
    paintFileLine(browser, pos, pos, true, FileLineMode::NameOnly);
    menus.drawFileMenu();
    clockLine.refreshClock();
    return pos;
  }
  std::optional<Resume> choose(FileMenuItem item) {
    return run([&] { return menus.chooseFileItem(item); });
  }
  uint8_t attributes(const std::string& dosPath) {
    const DosReply<uint8_t> got = dos.getAttributes(dosPath);
    EXPECT_TRUE(got.ok()) << dosPath;
    return got.value;
  }
};

}  // namespace vqx::test
