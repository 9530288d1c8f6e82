#pragma once
// The file operations' share of a program run: the parameters shared by target and source
// selection, copy, move, compare and erase. targetDir keeps its value between operations.

#include <string>

#include "browser/browser.h"
#include "browser/resume.h"
#include "screen/list_menu.h"

namespace vqx {

enum class CopyScope { DirectoryFiles, SingleFile };

// The directory process menu's items, numbered as the menu shows them.
enum class DirMenuItem {
  Open = 1,
  CopyAllFiles,
  CopySelectFiles,
  MoveAllFiles,
  MoveSelectFiles,
  CompareAllFiles,
  CompareSelectFiles,
  EraseAllFiles,
  EraseSelectFiles,
  MakeNewDirectory,
  EraseDirectory,
  PrintDirectory,
  FindFile,
};

struct FileOps {
  Browser& b;
  std::string sourceDir;   // directory path, no trailing backslash ("C:" for a root)
  std::string targetDir;
  std::string fileMask;
  std::string searchSpec;
  std::string sourceName;  // 12-character name fields of single-file operations
  std::string targetName;
  int filesErased = 0;

  explicit FileOps(Browser& browser) : b(browser) {}
};

}  // namespace vqx
