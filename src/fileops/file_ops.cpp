/*
 * Records which files a copy walk finished and decides from that record whether a source may be
 * erased. The walk adds entries, the next find sorts them, and copyStillStands needs both halves
 * to hold: the source matches its entry and the target matches its stamp.
 */
#include "fileops/file_ops.h"

#include <algorithm>

#include "dos/dos_path.h"

namespace vqx {

void CopiedFiles::clear() {
  files_.clear();
  written_.clear();
  sorted_ = true;
}

void CopiedFiles::add(const DosDirEntry& entry, uint64_t copiedBytes, CopiedTarget target) {
  // The stamp is read before the next line moves target away.
  written_.insert({target.stamp.device, target.stamp.inode});
  files_.push_back({{entry.name, copiedBytes, entry.date, entry.time}, std::move(target)});
  sorted_ = false;
}

const CopiedTarget* CopiedFiles::find(const DosDirEntry& entry) const {
  if (!sorted_) {
    std::sort(files_.begin(), files_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    sorted_ = true;
  }
  // Size, date and time are part of the key, so a file copied at 500 bytes and now listed with 510
  // is not found.
  const Copied key{entry.name, entry.size, entry.date, entry.time};
  const auto at = std::lower_bound(files_.begin(), files_.end(), key,
                                   [](const auto& a, const Copied& k) { return a.first < k; });
  return at != files_.end() && at->first == key ? &at->second : nullptr;
}

bool CopiedFiles::wrote(const FileStamp& file) const {
  return written_.contains({file.device, file.inode});
}

bool sameDirectory(DosServices& dos, std::string_view a, std::string_view b) {
  return a == b || dos.sameFile(a, b);
}

FileJob singleFileJob(std::string dir, const DosName& name) {
  std::string searchSpec = joinPath(dir, name.text());
  return FileJob{{std::move(dir), std::move(searchSpec)}, {}, OneFile{name, name}};
}

bool copyStillStands(DosServices& dos, const FileJob& job, const CopiedFiles& copied,
                     const DosDirEntry& source) {
  const CopiedTarget* target = copied.find(source);
  if (target == nullptr) return false;
  const DosReply<CopyTargetState> now =
      dos.copyTargetState(joinPath(job.source.dir, source.name), job.targetDir, target->name);
  // A failed query counts as a copy that is gone, so the source stays.
  return now.ok() && !now.value.isLink && now.value.stamp == target->stamp;
}

}  // namespace vqx
