#include "reports/tree_walk.h"

namespace vqx {

TreeWalk::TreeWalk(std::string start) { levels_.push_back({std::move(start), {}, 0}); }

void TreeWalk::addSubdirectory(std::string_view name) { levels_[depth_].names.emplace_back(name); }

bool TreeWalk::next() {
  for (++depth_; depth_ > 0; --depth_) {
    Level& parent = levels_[depth_ - 1];
    if (parent.taken == parent.names.size()) continue;
    std::string path = parent.path + parent.names[parent.taken++] + "\\";
    if (levels_.size() == depth_) levels_.emplace_back();
    Level& child = levels_[depth_];
    child.path = std::move(path);
    child.names.clear();
    child.taken = 0;
    return true;
  }
  return false;
}

}  // namespace vqx
