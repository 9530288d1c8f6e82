#pragma once
// What the browser tests share: a stand-in for the main frame's body and helpers that fill
// the scratch drive.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "browser/directory_reader.h"
#include "browser/panels.h"
#include "screen/number_format.h"
#include "support/screen_rig.h"

namespace vqx::test {

// Rows 4-21 in the outline colour with the panel bars of the frame and blanks elsewhere: enough for
// the panels to be painted over and for the bars to be seen surviving a page or a scroll.
struct FakeFrame final : MainFrame {
  explicit FakeFrame(Ui& u) : ui(u) {}
  void paintBody() override {
    for (int row = 4; row <= 21; ++row) {
      ui.screen.fill(row, 1, 80, ' ', ui.roles.outline);
      for (int col : {1, 16, 18, 80}) ui.write(row, col, "║", ui.roles.outline);
      for (int col : {33, 45, 56, 70}) ui.write(row, col, "│", ui.roles.outline);
    }
  }
  Ui& ui;
};

// "f001.txt", "f002.txt", ...
inline std::string numbered(const char* prefix, int n, const char* ext = "") {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%03d%s", prefix, n, ext);
  return buf;
}

inline void makeFiles(const TempDir& dir, const std::string& under, int count,
                      const std::string& content = "x") {
  for (int i = 1; i <= count; ++i) dir.write(under + numbered("f", i, ".txt"), content);
}

inline void makeDirs(const TempDir& dir, const std::string& under, int count) {
  for (int i = 1; i <= count; ++i) dir.makeDir(under + numbered("d", i));
}

// Names in directory order, as a find walk of its own gives them ("." and ".." left out).
// Entries created within one tick of the host clock have no fixed order, so tests take the
// order from the DOS layer instead of assuming creation order.
inline std::vector<std::string> dosOrder(DosServices& dos, const std::string& mask) {
  std::vector<std::string> names;
  for (const FindResult* f = &dos.findEntry(mask, SEARCH_ATTRIBUTES); f->code == 0;
       f = &dos.findEntry({}, SEARCH_ATTRIBUTES))
    if (f->name[0] != '.') names.push_back(f->name);
  return names;
}

struct BrowserTest : ::testing::Test {
  BrowserRig rig;
  FakeFrame frame{rig.ui};
  Browser& b = rig.browser;
  DirectoryModel& m = rig.browser.model;

  // Reads mask in Browse mode as the program does, then paints the panels; sorted (F4) for
  // tests that need to know which name is where.
  ReadResult open(const std::string& mask, bool sorted = false) {
    m.searchMask = mask;
    ReadResult r = readDirectory(b, mask, ReadMode::Browse);
    if (sorted) m.sortLists();
    if (r != ReadResult::Cancelled) repaintPanels(b, frame);
    return r;
  }
  std::vector<Tone> tones() const { return rig.speaker.tones; }
};

constexpr Tone FULL_TICK{600, 1};
constexpr Tone HALF_TICK{600, 0.5};

}  // namespace vqx::test
