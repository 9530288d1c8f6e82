#pragma once
// The printed lines of a directory report, apart from printing them: page header lines,
// headings, the line of one entry and the totals. Numbers keep their columns whatever their
// size (a number too wide for its layout takes the scaled form of formatNumber).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "dos/dos_services.h"

namespace vqx {

namespace reportline {
constexpr std::string_view TITLE =
    "                "
    "B R A M L E K  -  V O R N I Q U A D E X";
constexpr std::string_view BLANK = " ";
constexpr std::string_view DIRECTORY_HEADING =
    "Directories "
    "        "
    "  Date           Time         Attribute";
constexpr std::string_view DIRECTORY_RULE =
    "------------"
    "        "
    "--------      -----------     ---------";
constexpr std::string_view FILE_HEADING =
    " File Names "
    "        "
    "     Size         Date         Time  "
    "      Attribute";
constexpr std::string_view FILE_RULE =
    "------------"
    "        "
    "------------    --------    ---------"
    "--    ---------";
constexpr std::string_view NO_DIRECTORIES = "-- NO DIRECTORIES --";
constexpr std::string_view NO_FILES = "-- NO FILES --";
}  // namespace reportline

// "Date: mm-dd-yy", the report's name and the page number.
std::string dateLine(std::string_view date, int pageNumber);
// The directory's mask, centred over the page as the report has always placed it.
std::string pathLine(std::string_view mask);
// A subdirectory or a file as the report lists it.
std::string directoryLine(const DosDirEntry& entry);
std::string fileLine(const DosDirEntry& entry);
std::string directoryCountLine(uint64_t dirs);
std::string fileCountLine(uint64_t files, uint64_t bytes);

struct TreeTotals {
  uint64_t dirs = 1;  // the start directory counts
  uint64_t files = 0;
  uint64_t bytes = 0;
};
// The three "In Structure" lines, and the three lines of a drive's space.
std::array<std::string, 3> treeTotalLines(const TreeTotals& totals);
std::array<std::string, 3> driveSpaceLines(char drive, const DiskSpace& space);

}  // namespace vqx
