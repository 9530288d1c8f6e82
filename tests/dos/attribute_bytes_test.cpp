/*
 * Runs five predicates on DOS attribute bytes from one table, where a row gives a byte and the
 * answer expected from every predicate. The answers hang on the whole byte, not on a single bit:
 * 0x08 is a volume label, while 0x0F and 0x28, which also hold that bit, are not.
 */
#include "dos/attribute_bytes.h"

#include <gtest/gtest.h>

namespace vqx {
namespace {

// The bytes at each rule's edges and the ones with one more bit than a rule takes.
TEST(AttributeBytes, WholeByteRules) {
  struct Case {
    uint8_t attribute;
    bool volume, listedDir, dirRange, hidden, findable;
  };
  // The archive bit changes the outcome for system files: 0x04 is not findable, but 0x24 is. A
  // directory with the system bit, 0x14, stays in the directory range without being listed.
  const Case cases[] = {
      {0x00, false, false, false, false, true},  {0x01, false, false, false, false, true},
      {0x02, false, false, false, true, true},   {0x03, false, false, false, true, true},
      {0x04, false, false, false, false, false}, {0x06, false, false, false, false, false},
      {0x08, true, false, false, false, false},  {0x0F, false, false, false, false, false},
      {0x10, false, true, true, false, false},   {0x13, false, true, true, false, false},
      {0x14, false, false, true, false, false},  {0x1F, false, false, true, false, false},
      {0x20, false, false, false, false, true},  {0x21, false, false, false, false, true},
      {0x22, false, false, false, true, true},   {0x23, false, false, false, true, true},
      {0x24, false, false, false, false, true},  {0x28, false, false, false, false, true},
      {0x30, false, false, false, false, true},  {0xFF, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    // A uint8_t would be streamed as a character, so the message uses an int.
    const int a = c.attribute;
    EXPECT_EQ(attrbyte::isVolumeLabel(c.attribute), c.volume) << a;
    EXPECT_EQ(attrbyte::isListedDirectory(c.attribute), c.listedDir) << a;
    EXPECT_EQ(attrbyte::isDirectoryRange(c.attribute), c.dirRange) << a;
    EXPECT_EQ(attrbyte::isHiddenFile(c.attribute), c.hidden) << a;
    EXPECT_EQ(attrbyte::isFindable(c.attribute), c.findable) << a;
  }
}

}  // namespace
}  // namespace vqx
