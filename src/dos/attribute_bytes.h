#pragma once
// The listings that decide by an entry's whole attribute byte rather than by its bits. An
// entry with one more bit set falls on the other side of such a rule: a directory with its
// archive bit (30h) is listed as a file, a hidden system file (06h) copies without a question.
// Each rule keeps the exact bytes the listing has always taken, and says why.

#include <cstdint>

#include "platform/dos/dos_types.h"

namespace vqx::attrbyte {

// 08h alone: the volume label, which no list shows.
constexpr bool isVolumeLabel(uint8_t attribute) { return attribute == dosattr::VOLUME; }

// 10h-13h: the directory bit with read-only and hidden alone, the only directories the lists
// and the reports take. The DOS layer never gives a directory its archive bit.
constexpr bool isListedDirectory(uint8_t attribute) {
  return attribute >= dosattr::DIRECTORY &&
         attribute <= (dosattr::DIRECTORY | dosattr::HIDDEN | dosattr::READ_ONLY);
}

// 10h-1Fh: every byte below the archive bit that carries the directory bit. The printed list
// of files leaves these out, so a directory with its archive bit still prints among them.
constexpr bool isDirectoryRange(uint8_t attribute) {
  return attribute >= dosattr::DIRECTORY && attribute < dosattr::ARCHIVE;
}

// 02h, 03h, 22h, 23h: hidden, perhaps read-only or archived, but not system. A copy of a
// directory asks before it copies one of these.
constexpr bool isHiddenFile(uint8_t attribute) {
  return attribute == dosattr::HIDDEN || attribute == (dosattr::HIDDEN | dosattr::READ_ONLY) ||
         attribute == (dosattr::ARCHIVE | dosattr::HIDDEN) ||
         attribute == (dosattr::ARCHIVE | dosattr::HIDDEN | dosattr::READ_ONLY);
}

// Outside 04h-1Fh: Find File passes over system files, volume labels and directories, but only
// while the archive bit is clear; with it (24h, 30h) the entry is a find.
constexpr bool isFindable(uint8_t attribute) {
  return attribute < dosattr::SYSTEM || attribute >= dosattr::ARCHIVE;
}

}  // namespace vqx::attrbyte
