/*
 * Steps through a directory tree depth first without searching the disk itself: the caller adds
 * the names it finds in the current directory, and next() then picks where to go. All names of a
 * directory must be added before next() is called, as it moves current() on.
 */
#include "reports/tree_walk.h"

namespace vqx {

namespace {

// "C:\DOS\" names its directory as "C:\DOS"; a root keeps its backslash, since "C:" alone
// is the drive's current directory.
std::string directoryName(const std::string& path) {
  if (path.size() <= 3) return path;
  return path.substr(0, path.size() - 1);
}

}  // namespace

DirectoryIdentity dosIdentities(DosServices& dos) {
  return [&dos](const std::string& dir) -> std::optional<HostIdentity> {
    const DosReply<HostIdentity> id = dos.identity(dir);
    if (!id.ok()) return std::nullopt;
    return id.value;
  };
}

TreeWalk::TreeWalk(std::string start, DirectoryIdentity identityOf)
    : identityOf_(std::move(identityOf)) {
  levels_.push_back({std::move(start), {}, 0});
  enter(levels_[0].path);
}

void TreeWalk::addSubdirectory(std::string_view name) { levels_[depth_].names.emplace_back(name); }

bool TreeWalk::enter(const std::string& path) {
  const std::optional<HostIdentity> id = identityOf_(directoryName(path));
  return !id || entered_.insert(*id).second;
}

bool TreeWalk::next() {
  // Children are tried before siblings: with B and C added under A, next() gives A\B; if B has
  // none, depth falls back and A\C follows.
  for (++depth_; depth_ > 0; --depth_) {
    Level& parent = levels_[depth_ - 1];
    while (parent.taken < parent.names.size()) {
      std::string path = parent.path + parent.names[parent.taken++] + "\\";
      if (!enter(path)) continue;
      // Growing the vector may move the levels, so parent is not used after this.
      if (levels_.size() == depth_) levels_.emplace_back();
      Level& child = levels_[depth_];
      child.path = std::move(path);
      child.names.clear();
      child.taken = 0;
      return true;
    }
  }
  return false;
}

}  // namespace vqx
