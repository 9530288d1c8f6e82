#pragma once
// The browser's share of a program run: the open directory's model, the panel state and the
// services every browser and file operation uses.

#include "browser/dir_model.h"
#include "dos/dos_services.h"
#include "screen/ui.h"

namespace vqx {

enum class Panel { Directories, Files };

struct PanelState {
  Panel activePanel = Panel::Directories;
  int cursorLine = 1;  // 1..11, shared by both panels
  int dirTop = 1;
  int fileTop = 1;
};

// The panels' window: lines 1..WINDOW_LINES on screen rows PANEL_FIRST_ROW..PANEL_LAST_ROW.
constexpr int WINDOW_LINES = 11;
constexpr int PANEL_FIRST_ROW = 8;
constexpr int PANEL_LAST_ROW = PANEL_FIRST_ROW + WINDOW_LINES - 1;
constexpr int PAGE_STEP = 11;

struct Browser {
  Ui& ui;
  DosServices& dos;
  DirectoryModel model;
  PanelState panel;
  // True while an information box waits to be dismissed by the next key of the main loop.
  bool messagePending = false;

  Browser(Ui& u, DosServices& d) : ui(u), dos(d) {}
  // The highlighted entry's position in its list.
  int highlightedDir() const { return panel.dirTop + panel.cursorLine - 1; }
  int highlightedFile() const { return panel.fileTop + panel.cursorLine - 1; }
};

}  // namespace vqx
