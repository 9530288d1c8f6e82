#pragma once
// The file operations' share of a program run: the parameters shared by target and source
// selection, copy, move, compare and erase. targetDir keeps its value between operations.
// An operation knows what it is for, never which menu item started it: it returns what
// happened, and the menu decides what comes next.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "browser/browser.h"

namespace vqx {

enum class CopyScope { DirectoryFiles, SingleFile };

// The compare's unit: a pair is walked as if read 5,120 bytes at a time, and only a
// differing block is looked at more closely.
inline constexpr std::size_t COMPARE_BLOCK_SIZE = 5120;
// What the compare reads before comparing: whole compare blocks, as many as keep the host's
// per-call cost small against the bytes moved. One DOS read moves at most 64 KiB - 1, so a
// span is filled by reads of COMPARE_READ_SIZE.
inline constexpr std::size_t COMPARE_READ_SIZE = 12 * COMPARE_BLOCK_SIZE;
inline constexpr std::size_t COMPARE_SPAN_SIZE = 2 * COMPARE_READ_SIZE;

// What the files of a directory are chosen for.
enum class FilePurpose { Copy, Move, Compare, Erase };
// Every file of the directory, or those matching a mask the user types.
enum class FileChoice { AllFiles, SelectFiles };

// The step of a copy: what one read and one write of a DOS copy buffer move. The host moves
// a file's bytes in chunks of whole steps.
constexpr std::size_t COPY_BUFFER_SIZE = 20480;
// The first chunk of each file: about 1 MiB in whole steps.
constexpr uint64_t COPY_FIRST_CHUNK = (uint64_t{1} << 20) / COPY_BUFFER_SIZE * COPY_BUFFER_SIZE;

// The target a copy wrote for one source: the name it went to, and the file as it was once
// complete.
struct CopiedTarget {
  std::string name;
  FileStamp stamp;
};

// The files a copy walk copied completely, as the walk found them, with the targets it
// wrote. A Move erases only these, and only while they still show the size, date and time
// they had and their targets still stand as written: a file skipped, refused, left behind by
// a full disk or changed since, or whose target was replaced or changed, is never erased.
class CopiedFiles {
 public:
  void clear();
  // copiedBytes: what reached the target, which is what the file held when it was read.
  void add(const DosDirEntry& entry, uint64_t copiedBytes, CopiedTarget target);
  // The target written for the file as the walk found it; nullptr when it was not copied.
  const CopiedTarget* find(const DosDirEntry& entry) const;
  // Whether the walk wrote that host file already, for an earlier source.
  bool wrote(const FileStamp& file) const;

 private:
  struct Copied {
    std::string name;
    uint64_t size = 0;
    uint16_t date = 0;
    uint16_t time = 0;
    auto operator<=>(const Copied&) const = default;
  };
  // Kept in walk order while a copy adds to it, sorted once when it is looked up.
  mutable std::vector<std::pair<Copied, CopiedTarget>> files_;
  mutable bool sorted_ = true;
  std::set<std::pair<uint64_t, uint64_t>> written_;  // device and inode
};

struct FileOps {
  Browser& b;
  std::string sourceDir;  // directory path, no trailing backslash ("C:" for a root)
  std::string targetDir;
  std::string fileMask;
  std::string searchSpec;
  DosName sourceName;  // of single-file operations
  DosName targetName;
  // The compare spans, taken once per run. Reads fill the front of a span; the rest keeps
  // older contents, which are never compared.
  std::string sourceBlock = std::string(COMPARE_SPAN_SIZE, '\0');
  std::string targetBlock = std::string(COMPARE_SPAN_SIZE, '\0');
  CopiedFiles copied;

  explicit FileOps(Browser& browser) : b(browser) {}
};

// Whether two directory paths are one directory: the same text, or the same host directory
// reached through another drive letter, an overlapping drive or a link.
bool sameDirectory(DosServices& dos, std::string_view a, std::string_view b);

// Whether a Move may erase source, a file of ops.sourceDir: copied completely, and its target
// in ops.targetDir still the same host file with the size and time that copy gave it.
bool copyStillStands(FileOps& ops, const CopiedFiles& copied, const DosDirEntry& source);

}  // namespace vqx
