#include "dos/dos_name.h"

#include <algorithm>

namespace vqx {

DosName::DosName(std::string_view name) : DosName() {
  name = name.substr(0, NAME_WIDTH);
  const std::size_t end = name.find_last_not_of(' ');
  name = end == std::string_view::npos ? std::string_view{} : name.substr(0, end + 1);
  std::copy(name.begin(), name.end(), chars_.begin());
  size_ = static_cast<uint8_t>(name.size());
}

// string_view compares its characters as unsigned bytes, so code-page letters sort after "Z".
std::strong_ordering DosName::operator<=>(const DosName& other) const {
  return std::string_view(chars_.data(), chars_.size()) <=>
         std::string_view(other.chars_.data(), other.chars_.size());
}

}  // namespace vqx
