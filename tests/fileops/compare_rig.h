#pragma once
// A run over C: and a second drive D: (or A:), with a transcript of the compare's questions:
// at every wait for a key, the message on screen, if it is one of the compare's, as one line
// ("at 5,121", "length", "missing", "disk prompt", "summary 1 0"). Scripts then hold only
// keys, however the walk's looks for a waiting key fall between them.

#include <string>
#include <vector>

#include "dos/dos_path.h"
#include "fileops/compare.h"
#include "support/fileops_rig.h"

namespace vqx::test {

struct SecondDrive {
  TempDir d;
};

struct CompareRig : SecondDrive, FileOpsRig {
  explicit CompareRig(char letter = 'D', bool readOnly = false)
      : FileOpsRig({DriveMapping{letter, d.path().string(), readOnly}}) {
    display.onPresent = [this](const VideoMemory& v) {
      if (std::string line = compareMessage(v); !line.empty()) shown.push_back(line);
    };
  }

  static std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? ""
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
  }

  static std::string compareMessage(const VideoMemory& v) {
    if (v.text(12, 10, 45) == "DISK NOT READY - PLEASE CORRECT AND PRESS ◄─┘") return "disk prompt";
    if (v.text(15, 22, 27) == "   COMPARE PROCESS COMPLETE")
      return "summary " + trimmed(v.text(17, 49, 5)) + " " + trimmed(v.text(18, 49, 5));
    if (v.text(17, 22, 28) == "FILES DIFFERENT AT POSITION ")
      return "at " + trimmed(v.text(17, 50, 13));
    if (v.text(17, 23, 23) == " FILES DIFFERENT LENGTH") return "length";
    if (v.text(17, 29, 25) == "TARGET FILE DOES NO EXIST") return "missing";
    if (v.text(17, 23, 28) == "   TARGET FILE DOES NO EXIST") return "missing one";
    return "";
  }

  // The engine over sourceName in C:\ against targetName in the second drive's root.
  std::optional<CompareCount> compareOne(const std::string& sourceName,
                                         const std::string& targetName, char letter = 'D') {
    ops.sourceDir = "C:";
    ops.sourceName = DosName(sourceName);
    ops.targetDir = std::string(1, letter) + ":";
    ops.targetName = DosName(targetName);
    return run([&] { return compareFiles(ops, CopyScope::SingleFile); });
  }
  // The engine over the files of sourceDir against targetDir.
  std::optional<CompareCount> compareAll(const std::string& sourceDir,
                                         const std::string& targetDir) {
    ops.sourceDir = sourceDir;
    ops.searchSpec = joinPath(sourceDir, "*.*");
    ops.targetDir = targetDir;
    return run([&] { return compareFiles(ops, CopyScope::DirectoryFiles); });
  }

  std::vector<std::string> shown;
};

// n bytes of fill, with the bytes at the given positions (counted from 1) changed.
inline std::string bytes(std::size_t n, std::initializer_list<std::size_t> changed = {},
                         char fill = 'a') {
  std::string data(n, fill);
  for (std::size_t position : changed) data[position - 1] = static_cast<char>(fill + 1);
  return data;
}

}  // namespace vqx::test
