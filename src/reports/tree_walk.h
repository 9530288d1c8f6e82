#pragma once
// The walk of Print Directory and Find File over a directory and everything below it: depth
// first, in DOS directory order. DOS has one find data area, so a walk that searched its
// parent again for the child it came from would list every parent once per child; instead
// each directory's subdirectories are handed over while it is visited, from a search its
// report makes anyway, and the walk keeps its place among them at every level.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "browser/browser.h"

namespace vqx {

class TreeWalk {
 public:
  // start: the directory the walk begins at, as a path ending in a backslash ("C:\DOS\").
  explicit TreeWalk(std::string start);

  // The directory being visited, ending in a backslash.
  const std::string& current() const { return levels_[depth_].path; }
  // A subdirectory of the current directory; they come in the order DOS lists them.
  void addSubdirectory(std::string_view name);
  // On to the current directory's first subdirectory, else to the next subdirectory after
  // it or after its nearest ancestor below the start. False when the walk is over.
  bool next();

 private:
  struct Level {
    std::string path;
    std::vector<std::string> names;  // its subdirectories
    std::size_t taken = 0;           // how many of them the walk went into
  };

  // Levels 0..depth_-1 are the ancestors of the current directory, level depth_ the current
  // one itself. Levels deeper than that keep their storage for the next descent.
  std::vector<Level> levels_;
  std::size_t depth_ = 0;
};

}  // namespace vqx
