#pragma once
// Permission bits bind only ordinary users, and tests often run as root. A test that depends
// on them runs its body in a death-test child: started as root, the child gives its
// temporary tree to nobody and becomes nobody. The child reports each failed check on
// standard error and exits with the number of failures.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace vqx {

inline void becomeOrdinaryUser(const std::filesystem::path& tree) {
  constexpr uid_t NOBODY = 65534;
  if (geteuid() != 0) return;
  for (const auto& item : std::filesystem::recursive_directory_iterator(tree))
    if (lchown(item.path().c_str(), NOBODY, NOBODY) != 0) _exit(90);
  if (lchown(tree.c_str(), NOBODY, NOBODY) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0)
    _exit(91);
}

struct ChildChecks {
  int failures = 0;
  void operator()(bool ok, std::string_view name, std::string_view what) {
    if (!ok)
      std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
                   static_cast<int>(what.size()), what.data());
    failures += ok ? 0 : 1;
  }
};

}  // namespace vqx
