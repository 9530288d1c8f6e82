#pragma once
// DOS wildcard matching over the blank-padded 8+3 fields of a name.

#include <string>
#include <string_view>

namespace vqx {

class DosPattern {
 public:
  // Split at the first dot into the name and extension fields; '*' fills the rest of its
  // field with '?', and whatever follows a '*' in the same field is ignored.
  explicit DosPattern(std::string_view pattern);

  // dosName as the directory shows it ("README.TXT", "..").
  bool matches(std::string_view dosName) const;
  bool hasWildcards() const { return fields_.find('?') != std::string::npos; }

 private:
  std::string fields_;
};

}  // namespace vqx
