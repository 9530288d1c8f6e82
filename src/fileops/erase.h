#pragma once
// Erasing files and directories and making directories, from the process menus. Each
// returns where control goes next: the menu's key loop, leaving the menu, or a repaint after
// the open directory was read again.

#include "fileops/file_ops.h"

namespace vqx {

enum class EraseResult { EraseFinished, EraseCancelled, EraseStopped };

// Erase All Files / Erase Select Files of the directory process menu.
Resume eraseDirectoryFiles(FileOps& ops, ListMenu& menu, DirMenuItem item);
// The erase engine over searchSpec/sourceDir (DirectoryFiles) or sourceDir/sourceName.
EraseResult eraseFiles(FileOps& ops, CopyScope scope);
// The ending shared by the erase items and the erase pass of a directory-level Move.
Resume finishErase(FileOps& ops, ListMenu& menu, EraseResult result, DirMenuItem item);
// Erase of the file process menu. The erase step after the question is shared with a
// single-file Move (forMove: the "SOURCE FILE ERASED" wording).
Resume eraseSingleFile(FileOps& ops);
Resume eraseSingleFileStep(FileOps& ops, bool forMove);
Resume makeDirectory(FileOps& ops, ListMenu& menu);
Resume eraseDirectory(FileOps& ops, ListMenu& menu);

}  // namespace vqx
