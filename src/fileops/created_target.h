#pragma once
// The file an operation created and has not completed. It owns that file from its creation
// until keep(): on every other way out, an exception that ends the program run included, its
// destructor closes it and deletes it without a question, so no half-written file is ever
// left under a source's name.

#include <cstdint>
#include <optional>
#include <string>

namespace vqx {

class DosServices;

class CreatedTarget {
 public:
  explicit CreatedTarget(DosServices& dos) : dos_(dos) {}
  ~CreatedTarget();
  CreatedTarget(const CreatedTarget&) = delete;
  CreatedTarget& operator=(const CreatedTarget&) = delete;

  // The copy target of source in targetDir under targetName (DosServices::createCopyTarget),
  // just created and open as handle.
  void own(uint16_t handle, std::string source, std::string targetDir, std::string targetName);
  // The DOS name it shows in targetDir, once known: from then on the only name by which it
  // is reached, so another file showing the same alias is never touched.
  void named(std::string shownName) { shown_ = std::move(shownName); }
  const std::string& shownName() const { return shown_; }
  bool owned() const { return owned_; }
  const std::optional<uint16_t>& handle() const { return handle_; }
  // A close that fails keeps the handle for the next try.
  bool close();
  // Best effort: after a failure the handle is given up.
  void dropHandle();
  // Closed and deleted now; false when the deletion failed, and it is still owned.
  bool remove();
  // The file is complete, or the user chose to leave it: it is the operation's no longer.
  void keep() { owned_ = false; }

 private:
  DosServices& dos_;
  bool owned_ = false;
  std::optional<uint16_t> handle_;
  std::string source_;
  std::string targetDir_;
  std::string targetName_;
  std::string shown_;
};

}  // namespace vqx
