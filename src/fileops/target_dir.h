#pragma once
// The second directory of Copy, Move and Compare: typed into the path window or picked from
// the drives and their subdirectories, checked before any file is touched, and made on
// request one level after another. The choice lands in targetDir, which is also the next
// proposal.

#include <optional>
#include <string>
#include <string_view>

#include "fileops/file_ops.h"

namespace vqx {

enum class TargetChoice { Chosen, Cancelled };
enum class MakePathResult { PathReady, PathCancelled, PathBlockedByFile };

// The path window, and through F1 the drive menu and the picker, for the target of job.
// Chosen: ops.targetDir holds the new target. Boxes opened here may still be open on return,
// for the caller's box scope. For a single file, its names take part in the same-directory
// rule.
TargetChoice chooseTargetDir(FileOps& ops, FilePurpose purpose, const FileJob& job);
// The target of one file: the target name prompt, pre-filled with its source name, then
// chooseTargetDir. The job with its target name and directory; nothing when the user gave
// up.
std::optional<FileJob> chooseSingleFileTarget(FileOps& ops, FilePurpose purpose, FileJob job);
// The files of the highlighted directory (selectSourceFiles), then their target: the job;
// nothing when the user gave up.
std::optional<FileJob> chooseDirectoryFilesTarget(FileOps& ops, FilePurpose purpose,
                                                  FileChoice choice);
// Makes every missing level of path ("A:\X\Y": A:\X, then A:\X\Y), with the disk prompts.
MakePathResult makeTargetPath(Browser& b, std::string_view path);

// The decisions, apart from the screen.
// Whether the typed field passes the DOS syntax scan of its path (from the fourth character
// to the first blank): no empty component, one dot after a name, eight and three characters.
bool targetPathSyntaxValid(std::string_view field);
// The directory path the typed field names: the text before its first blank, without a
// trailing backslash ("C:\" is "C:").
std::string typedTargetDir(std::string_view field);
// The same-directory rule: the source directory itself (by text or as the same host
// directory through another drive or a link) is no target, except for a single-file Copy or
// Compare under another name.
bool refusedAsSourceDir(FileOps& ops, FilePurpose purpose, const FileJob& job,
                        std::string_view candidate);

// The refusal of the same-directory rule, in the path window and in the picker alike.
inline constexpr MessageBox SOURCE_IS_TARGET({15, 14, 4, 52}, Beep::Half,
                                             {16, 16,
                                              "SOURCE AND TARGET DIRECTORIES CANNOT BE THE SAME"},
                                             {17, 16, "           PRESS ANY KEY TO TRY AGAIN"});

// The target picker (F1 in the path window): the drive menu, then a drive's directories.
TargetChoice pickTargetDir(FileOps& ops, FilePurpose purpose, const FileJob& job);

}  // namespace vqx
