// The tree walk on its own: depth first, each level's subdirectories in the order given.

#include "reports/tree_walk.h"

#include <gtest/gtest.h>

#include <map>

namespace vqx::test {
namespace {

// Walks a tree given as each directory's subdirectories; returns the directories visited.
std::vector<std::string> walk(const std::string& start,
                              const std::map<std::string, std::vector<std::string>>& tree) {
  std::vector<std::string> visited;
  TreeWalk w(start);
  do {
    visited.push_back(w.current());
    if (auto it = tree.find(w.current()); it != tree.end())
      for (const std::string& name : it->second) w.addSubdirectory(name);
  } while (w.next());
  return visited;
}

TEST(TreeWalk, DepthFirstInTheOrderGiven) {
  // B's levels are reused after A's deeper ones: nothing of A may show up below B.
  const std::map<std::string, std::vector<std::string>> tree{
      {"C:\\", {"B", "A"}},
      {"C:\\B\\", {"B1", "B2"}},
      {"C:\\B\\B1\\", {"DEEP"}},
      {"C:\\A\\", {"A1"}},
  };
  EXPECT_EQ(walk("C:\\", tree),
            (std::vector<std::string>{"C:\\", "C:\\B\\", "C:\\B\\B1\\", "C:\\B\\B1\\DEEP\\",
                                      "C:\\B\\B2\\", "C:\\A\\", "C:\\A\\A1\\"}));
}

TEST(TreeWalk, ADirectoryWithoutSubdirectoriesIsTheWholeWalk) {
  EXPECT_EQ(walk("C:\\DOS\\", {}), std::vector<std::string>{"C:\\DOS\\"});
}

}  // namespace
}  // namespace vqx::test
