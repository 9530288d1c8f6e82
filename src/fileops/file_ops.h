#pragma once
// The file operations' share of a program run: the parameters shared by target and source
// selection, copy, move, compare and erase. targetDir keeps its value between operations.

#include <string>
#include <string_view>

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
  std::string sourceDir;  // directory path, no trailing backslash ("C:" for a root)
  std::string targetDir;
  std::string fileMask;
  std::string searchSpec;
  std::string sourceName;  // 12-character name fields of single-file operations
  std::string targetName;
  int filesErased = 0;

  explicit FileOps(Browser& browser) : b(browser) {}
};

// The "(current)" entry at the head of the directory list stands for the open directory.
inline bool isCurrentEntry(std::string_view nameField) { return nameField == "(current)   "; }

// The prefix, ending in a backslash, of paths inside the directory list's entry at dirPos:
// the open directory for "(current)", otherwise that subdirectory (C:\DOS\UTIL\ for UTIL).
inline std::string entryPathPrefix(const DirectoryModel& model, int dirPos) {
  const std::string name = model.dirName(dirPos);
  std::string prefix = model.directoryPrefix();
  if (!isCurrentEntry(name)) prefix += trimName(name) + "\\";
  return prefix;
}

}  // namespace vqx
