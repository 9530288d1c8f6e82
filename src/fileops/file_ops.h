#pragma once
// The file operations' share of a program run and the job one operation works on. A job is a
// value the menu item builds and hands down: an operation reads its files and its target from
// it, never from fields an earlier step left behind. FileOps keeps only what lives across
// operations: the buffers, the files the last copy copied, and the proposed target.
// An operation knows what it is for, never which menu item started it: it returns what
// happened, and the menu decides what comes next.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "browser/browser.h"

namespace vqx {

enum class CopyScope { DirectoryFiles, SingleFile };

// How a walk over files ended, the same for copy and erase. Finished: it ran out of files,
// also when the user or a full disk ended it early at a question; Cancelled: Esc at a disk
// prompt; Stopped: Esc between two files.
enum class WalkEnd { Finished, Cancelled, Stopped };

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

// The step of a copy: what one read and one write of a DOS copy buffer move.
constexpr std::size_t COPY_BUFFER_SIZE = 20480;
// The first chunk of each file: 1 MiB, a power of two, so that every chunk after it starts
// on a boundary of the page cache's large pages; chunks at offsets of whole 20,480-byte
// steps made the kernel's copy of a 1 GiB file about 40 % slower.
constexpr uint64_t COPY_FIRST_CHUNK = uint64_t{1} << 20;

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
  struct FileHash {
    std::size_t operator()(const std::pair<uint64_t, uint64_t>& file) const {
      return std::hash<uint64_t>{}(file.first * 0x9E3779B97F4A7C15ull ^ file.second);
    }
  };
  std::unordered_set<std::pair<uint64_t, uint64_t>, FileHash> written_;  // device and inode
};

// The files an operation works on: those its search pattern matches in one directory.
struct SourceFiles {
  std::string dir;         // directory path, no trailing backslash ("C:" for a root)
  std::string searchSpec;  // "C:\SUB\*.TXT"; for one file, its path
};

// The one file of a single-file operation, and the name it has in the target directory.
struct OneFile {
  DosName sourceName;
  DosName targetName;
};

// What one Copy, Move, Compare or Erase works on.
struct FileJob {
  SourceFiles source;
  std::string targetDir;  // empty until a target is chosen, and for an Erase
  std::optional<OneFile> single;

  CopyScope scope() const { return single ? CopyScope::SingleFile : CopyScope::DirectoryFiles; }
};

// The job of one file of dir, under its own name at the target until the user gives another.
FileJob singleFileJob(std::string dir, const DosName& name);

struct FileOps {
  Browser& b;
  // The target the path window proposes: the last one chosen.
  std::string targetDir;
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

// Whether a Move may erase source, a file of the job's source directory: copied completely,
// and its target in the job's target directory still the same host file with the size and
// time that copy gave it.
bool copyStillStands(DosServices& dos, const FileJob& job, const CopiedFiles& copied,
                     const DosDirEntry& source);

}  // namespace vqx
