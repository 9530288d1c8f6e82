#pragma once
// The tables of the directories the layer has seen, keyed by directory identity. A table is
// checked against its directory's status at every listing and every lookup miss and rebuilt
// when it changed; the layer's own changes are applied to it directly.

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/dos/directory_table.h"
#include "platform/dos/host_dir.h"

namespace vqx {

class DirectoryCache {
 public:
  // The current table of a host directory; nullptr (errno set) when it cannot be read.
  const DirectoryTable* current(const std::string& hostDir);
  // The table last found current at the path, while nothing says it is out of date; no host
  // call.
  const DirectoryTable* known(const std::string& hostDir) {
    const Cached* cached = knownCached(hostDir);
    return cached == nullptr ? nullptr : &cached->table;
  }
  // Whether the directory's table was built (it may be out of date).
  bool hasTable(const std::string& hostDir) const;
  // A descriptor of the directory whose table is known at the path, kept from its last
  // reading (or opened by openForReading), for reads of its files that walk no path; -1
  // where none is kept. Only the directories used most recently keep one.
  int descriptorOf(const std::string& hostDir);
  // Makes ready a directory whose files are read by their exact host names alone: one of
  // which no table was built is opened without reading its names, and descriptorOf gives
  // its descriptor from then on. false (errno set) where it cannot be opened.
  bool openForReading(const std::string& hostDir);
  // The entry of a DOS name; a hit needs no host call.
  std::optional<TableEntry> lookup(const std::string& hostDir, const std::string& dosName);
  // The same from the table of the directory the host has at that path now, checked
  // against its status first: what a change acts on.
  std::optional<TableEntry> lookupCurrent(const std::string& hostDir, const std::string& dosName);
  // The DOS name of a host name in its directory.
  std::optional<std::string> dosNameOf(const std::string& hostDir, const std::string& hostName);
  // Whether a name in the directory reaches a file listed under another case of it, as on a
  // file system that folds case. Asked of the host once per directory, with a name its
  // table has; nullopt while there is none to ask with, or the host gives no clear answer.
  std::optional<bool> foldsCase(const std::string& hostDir);

  // The layer's own changes. `before` is the directory's stamp taken just before the change:
  // when the table was current then, it is updated in place; otherwise it is rebuilt later.
  struct Change {
    std::string removed;  // host name gone, or empty
    std::string added;    // host name created, or empty
    bool addedIsDirectory = false;
  };
  void noteChange(const std::string& hostDir, const std::optional<DirStamp>& before,
                  const Change& change);
  // The stamp the directory's table was last found current at: a `before` for a change made
  // straight after that check. Nothing while the table holds new files of the layer's own
  // that no check has seen.
  std::optional<DirStamp> checkedStamp(const std::string& hostDir);
  // New files of the layer's own, made exclusively (so nothing stood under their names), go
  // into a known table without a look at the directory's status: the table is then what the
  // directory held at its last check plus them, and its next check reads the directory
  // again. Whether the directory's next new file may go so: not while checks of its own new
  // files are still owed for a reading that files left unchecked made necessary, so that a
  // walk which alternates new files with others never reads a directory again per file.
  bool takesUncheckedNewFiles(const std::string& hostDir);
  // The new file's DOS name; nullopt where no table took it.
  std::optional<std::string> noteUncheckedNewFile(const std::string& hostDir,
                                                  const std::string& hostName);
  // The directories at and below hostRoot may be other ones from now on (a disk that can be
  // changed): each is identified again at its next use. Tables already built are kept, so a
  // disk that comes back keeps its names.
  void forgetPathsBelow(const std::string& hostRoot);
  // The host contradicted what the directory's table says: it is read again at its next use,
  // whatever its status says (a coarse clock may not show a change).
  void distrust(const std::string& hostDir);

 private:
  struct Cached {
    DirectoryTable table;
    std::optional<DirStamp> stamp;   // nullopt: rebuild at the next check
    std::optional<bool> foldsCase;   // a property of the directory, kept across rebuilds
    bool uncheckedNewFiles = false;  // see noteUncheckedNewFile
    std::size_t checksOwed = 0;      // checked new files due before the next unchecked one
    FileDescriptor descriptor;       // see descriptorOf
    bool descriptorOnly = false;     // opened by openForReading, no table built since
  };
  struct IdentityLess {
    bool operator()(const FileIdentity& a, const FileIdentity& b) const {
      return a.device != b.device ? a.device < b.device : a.inode < b.inode;
    }
  };

  Cached* refreshed(const std::string& hostDir);
  // What is kept of the directory last found at the path, out of date or not.
  Cached* cachedAt(const std::string& hostDir);
  // The table last found at the path, while nothing says it is out of date.
  Cached* knownCached(const std::string& hostDir);

  // Keeps the descriptor of a directory just read, giving up the oldest kept one beyond
  // the few allowed.
  void keepDescriptor(const FileIdentity& identity, Cached& cached, FileDescriptor descriptor);

  std::map<FileIdentity, Cached, IdentityLess> tables_;
  std::vector<FileIdentity> withDescriptor_;  // oldest first
  std::unordered_map<std::string, FileIdentity> identityOfPath_;
};

}  // namespace vqx
