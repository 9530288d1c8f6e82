// The tree walk on its own: depth first, each level's subdirectories in the order given.

#include "reports/tree_walk.h"

#include <gtest/gtest.h>

#include <map>

namespace vqx::test {
namespace {

using Tree = std::map<std::string, std::vector<std::string>>;
// Host identities by directory; a directory not in it is one the host cannot tell.
using Identities = std::map<std::string, uint64_t>;

// Walks a tree given as each directory's subdirectories; returns the directories visited.
std::vector<std::string> walk(const std::string& start, const Tree& tree,
                              const Identities& ids = {}) {
  std::vector<std::string> visited;
  TreeWalk w(start, [&](const std::string& dir) -> std::optional<HostIdentity> {
    const auto it = ids.find(dir);
    if (it == ids.end()) return std::nullopt;
    return HostIdentity{1, it->second};
  });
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

// Links make the tree a graph: each host directory is entered once, wherever the walk met it
// first, and a link back to one already entered is passed over.
TEST(TreeWalk, EntersEachHostDirectoryOnce) {
  struct Case {
    const char* what;
    Tree tree;
    Identities ids;
    std::vector<std::string> visited;
  };
  const Case cases[] = {
      {"two directories linked to each other",
       {{"C:\\", {"A", "B"}}, {"C:\\A\\", {"LB"}}, {"C:\\A\\LB\\", {"LA"}}, {"C:\\B\\", {"LA"}}},
       {{"C:\\", 1},
        {"C:\\A", 2},
        {"C:\\B", 3},
        {"C:\\A\\LB", 3},
        {"C:\\A\\LB\\LA", 2},
        {"C:\\B\\LA", 2}},
       {"C:\\", "C:\\A\\", "C:\\A\\LB\\"}},
      {"a ring of three",
       {{"C:\\", {"A", "B", "C"}},
        {"C:\\A\\", {"LB"}},
        {"C:\\A\\LB\\", {"LC"}},
        {"C:\\A\\LB\\LC\\", {"LA"}}},
       {{"C:\\", 1},
        {"C:\\A", 2},
        {"C:\\B", 3},
        {"C:\\C", 4},
        {"C:\\A\\LB", 3},
        {"C:\\A\\LB\\LC", 4},
        {"C:\\A\\LB\\LC\\LA", 2}},
       {"C:\\", "C:\\A\\", "C:\\A\\LB\\", "C:\\A\\LB\\LC\\"}},
      {"a link to the start itself",
       {{"C:\\SUB\\", {"UP", "X"}}},
       {{"C:\\SUB", 5}, {"C:\\SUB\\UP", 5}, {"C:\\SUB\\X", 6}},
       {"C:\\SUB\\", "C:\\SUB\\X\\"}},
      {"directories the host cannot tell are entered, to meet their fault",
       {{"C:\\", {"A", "B"}}},
       {{"C:\\", 1}},
       {"C:\\", "C:\\A\\", "C:\\B\\"}},
  };
  for (const Case& c : cases) EXPECT_EQ(walk(c.visited[0], c.tree, c.ids), c.visited) << c.what;
}

}  // namespace
}  // namespace vqx::test
