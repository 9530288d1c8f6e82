#pragma once
// The file operations' share of a program run: the parameters shared by target and source
// selection, copy, move, compare and erase. targetDir keeps its value between operations.
// An operation knows what it is for, never which menu item started it: it returns what
// happened, and the menu decides what comes next.

#include <cstddef>
#include <string>
#include <string_view>

#include "browser/browser.h"

namespace vqx {

enum class CopyScope { DirectoryFiles, SingleFile };

// The size of each read of a compare.
inline constexpr std::size_t COMPARE_BLOCK_SIZE = 5120;

// What the files of a directory are chosen for.
enum class FilePurpose { Copy, Move, Compare, Erase };
// Every file of the directory, or those matching a mask the user types.
enum class FileChoice { AllFiles, SelectFiles };

struct FileOps {
  Browser& b;
  std::string sourceDir;  // directory path, no trailing backslash ("C:" for a root)
  std::string targetDir;
  std::string fileMask;
  std::string searchSpec;
  std::string sourceName;  // 12-character name fields of single-file operations
  std::string targetName;
  // The compare blocks, taken once per run. A read fills the front of a block; the rest
  // keeps older contents, which are never compared.
  std::string sourceBlock = std::string(COMPARE_BLOCK_SIZE, '\0');
  std::string targetBlock = std::string(COMPARE_BLOCK_SIZE, '\0');

  explicit FileOps(Browser& browser) : b(browser) {}
};

// The prefix, ending in a backslash, of paths inside the directory list's entry at dirPos:
// the open directory for "(current)", otherwise that subdirectory (C:\DOS\UTIL\ for UTIL).
std::string entryPathPrefix(const DirectoryModel& model, int dirPos);

// Whether two directory paths are one directory: the same text, or the same host directory
// reached through another drive letter, an overlapping drive or a link.
bool sameDirectory(DosServices& dos, std::string_view a, std::string_view b);

}  // namespace vqx
