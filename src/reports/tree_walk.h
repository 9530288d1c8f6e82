#pragma once
// The walk of Print Directory and Find File over a directory and everything below it: depth
// first, in DOS directory order. DOS has one find data area, so a walk that searched its
// parent again for the child it came from would list every parent once per child; instead
// each directory's subdirectories are handed over while it is visited, from a search its
// report makes anyway, and the walk keeps its place among them at every level.
//
// Symbolic links can make a tree a graph: A\LB leading to B and B\LA back to A. The walk
// enters every host directory at most once, so a link to one already entered is listed by
// its parent's report like any subdirectory but not gone into again, and every walk ends.

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dos/dos_services.h"

namespace vqx {

// The host identity of a directory (a DOS path without its trailing backslash, "C:\" for a
// root); nothing when the host cannot tell, and the walk then goes in to meet the fault.
using DirectoryIdentity = std::function<std::optional<HostIdentity>(const std::string& dir)>;

// The identities as the DOS layer knows them.
DirectoryIdentity dosIdentities(DosServices& dos);

class TreeWalk {
 public:
  // start: the directory the walk begins at, as a path ending in a backslash ("C:\DOS\").
  TreeWalk(std::string start, DirectoryIdentity identityOf);

  // The directory being visited, ending in a backslash.
  const std::string& current() const { return levels_[depth_].path; }
  // A subdirectory of the current directory; they come in the order DOS lists them.
  void addSubdirectory(std::string_view name);
  // On to the current directory's first subdirectory not entered yet, else to the next such
  // one after it or after its nearest ancestor below the start. False when the walk is over.
  bool next();

 private:
  struct Level {
    std::string path;
    std::vector<std::string> names;  // its subdirectories
    std::size_t taken = 0;           // how many of them the walk looked at
  };

  // Whether a directory is new to the walk; it counts as entered from now on.
  bool enter(const std::string& path);

  // Levels 0..depth_-1 are the ancestors of the current directory, level depth_ the current
  // one itself. Levels deeper than that keep their storage for the next descent.
  std::vector<Level> levels_;
  std::size_t depth_ = 0;
  DirectoryIdentity identityOf_;
  std::set<HostIdentity> entered_;
};

}  // namespace vqx
