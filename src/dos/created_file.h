#pragma once
// A file the program created and has not completed. It owns that file from its creation until
// it is kept: on every other way out, an exception that ends the program run included, its
// destructor closes it and deletes it without a question, so no half-written file is ever
// left. Every operation that creates a file holds it in one.
//
// A file that replaces one the program relies on (the run file, the colour file) is written
// as its staging file beside it and only put in its place once complete: whatever ends the
// writing, the name holds the old complete file, the new complete one or, for the moment of
// the exchange, nothing, never a part of either.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dos/dos_services.h"

namespace vqx {

// The DOS path by which an owned file is reached now; FileNotFound once nothing stands there.
using FileLocator = std::function<DosReply<std::string>()>;

// The copy target of source in targetDir under targetName (DosServices::createCopyTarget),
// reached by the name it shows there.
FileLocator copyTargetLocator(DosServices& dos, std::string source, std::string targetDir,
                              std::string targetName);

class CreatedFile {
 public:
  explicit CreatedFile(DosServices& dos) : dos_(dos) {}
  ~CreatedFile();
  CreatedFile(const CreatedFile&) = delete;
  CreatedFile& operator=(const CreatedFile&) = delete;

  // A file just created, open as handle.
  void own(uint16_t handle, FileLocator locate);
  // The path it is reached by from now on, once known: another file that comes to show the
  // name it was created under is never touched.
  void named(std::string path);
  // Creates a staging file of name, the same name with the extension "$$$" (or, where
  // anything stands under that, the first free of "$00" to "$99"), and owns it; replace()
  // puts it in name's place.
  DosReply<> stage(std::string_view name);
  // The staged file is complete: closed, put in the place of the name it was staged for
  // (whatever stood there deleted first) and kept. A failed step leaves it owned, and a
  // second call goes on from there.
  bool replace();

  bool owned() const { return owned_; }
  const std::optional<uint16_t>& handle() const { return handle_; }
  // A close that fails keeps the handle for the next try.
  bool close();
  // Best effort: after a failure the handle is given up.
  void dropHandle();
  // Closed and deleted now; false when the deletion failed, and it is still owned.
  bool remove();
  // The file is complete, or the user chose to leave it: it is the program's no longer.
  void keep() { owned_ = false; }

 private:
  DosServices& dos_;
  bool owned_ = false;
  std::optional<uint16_t> handle_;
  FileLocator locate_;
  std::string path_;
  std::string replaces_;
};

// Writes name anew through its staging file, lines each ended by CR LF, without a question:
// false when a step failed, and name then holds what it held before.
bool replaceWithLines(DosServices& dos, std::string_view name,
                      std::span<const std::string_view> lines);

}  // namespace vqx
