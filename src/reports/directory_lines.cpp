/*
 * Builds each report line as plain text in fixed columns and leaves printing and page breaks to
 * the caller. Entry lines join formatted fields with fixed gaps that match the headings and rules
 * in the header, so a changed width must be changed in both places.
 */
#include "reports/directory_lines.h"

#include "browser/dir_model.h"
#include "screen/number_format.h"

namespace vqx {

namespace {

std::string blanks(std::size_t count) { return std::string(count, ' '); }

// Compares the whole byte: 16 marks a directory, so 17 adds read-only, 18 hidden and 19 both.
std::string_view directoryAttributeText(uint8_t attribute) {
  switch (attribute) {
    case 17:
      return "Read Only";
    case 18:
      return "Hidden   ";
    case 19:
      return "Hidden-RO";
    default:
      return "Normal   ";
  }
}

// The archive bit, 32, shows as Modified only when it stands alone; 33 reads the same as 1.
std::string_view fileAttributeText(uint8_t attribute) {
  switch (attribute) {
    case 1:
    case 33:
      return "Read Only";
    case 2:
    case 34:
      return "Hidden";
    case 3:
    case 35:
      return "Hidden-RO";
    case 32:
      return "Modified ";
    default:
      return "Normal";
  }
}

}  // namespace

std::string dateLine(std::string_view date, int pageNumber) {
  return "Date: " + std::string(date) + blanks(13) + "Print Of Directory" + blanks(18) +
         "Page: " + formatNumber(static_cast<uint64_t>(pageNumber), "###");
}

std::string pathLine(std::string_view mask) {
  // Half the room left of 71 columns, a half rounded to the even number.
  const int room = 71 - static_cast<int>(mask.size());
  // A 12-character mask leaves 59, whose half 29 is odd and becomes 30; a 10-character one leaves
  // 61 and keeps 30. A mask longer than 71 gets no indent.
  int indent = room / 2;
  if (room % 2 != 0 && indent % 2 != 0) ++indent;
  return blanks(indent > 0 ? static_cast<std::size_t>(indent) : 0) + std::string(mask);
}

std::string directoryLine(const DosDirEntry& entry) {
  return fitName(entry.name) + blanks(8) + formatDate(entry.date) + blanks(6) +
         formatTime(entry.time) + blanks(5) + std::string(directoryAttributeText(entry.attribute));
}

std::string fileLine(const DosDirEntry& entry) {
  return fitName(entry.name) + blanks(10) + formatNumber(entry.size, "##,###,###") + blanks(4) +
         formatDate(entry.date) + blanks(4) + formatTime(entry.time) + blanks(4) +
         std::string(fileAttributeText(entry.attribute));
}

std::string directoryCountLine(uint64_t dirs) {
  return "Number Of Directories - " + formatNumber(dirs, "##,###");
}

std::string fileCountLine(uint64_t files, uint64_t bytes) {
  return "Number Of Files - " + formatNumber(files, "##,###") + "   Total Size - " +
         formatNumber(bytes, "###,###,###");
}

// The labels are padded to 30 characters, so the three dashes line up.
std::array<std::string, 3> treeTotalLines(const TreeTotals& totals) {
  return {"Total Directories In Structure - " + formatNumber(totals.dirs, "###,###"),
          "      Total Files In Structure - " + formatNumber(totals.files, "###,###"),
          " Total File Bytes In Structure - " + formatNumber(totals.bytes, "###,###,###")};
}

std::array<std::string, 3> driveSpaceLines(char drive, const DiskSpace& space) {
  // The subtraction is unsigned and would wrap to a huge number if more were free than the total,
  // so that case counts as 0 used.
  const uint64_t used = space.totalBytes > space.freeBytes ? space.totalBytes - space.freeBytes : 0;
  return {"    Total Space On " + std::string(1, drive) + ": - " +
              formatNumber(space.totalBytes, "###,###,###"),
          "     Total Space Used - " + formatNumber(used, "###,###,###"),
          "Total Space Available - " + formatNumber(space.freeBytes, "###,###,###")};
}

}  // namespace vqx
