// The descriptor owner: closed once, by whoever holds it last.

#include "platform/dos/file_descriptor.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace vqx {
namespace {

// F_GETFD only looks the number up in the descriptor table, so -1 means closed. The host may reuse
// a closed number, so ask before anything else is opened.
bool stillOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

int openNull() { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }

TEST(FileDescriptor, ClosesAtTheEndOfItsLastOwner) {
  int raw = -1;
  {
    FileDescriptor outer;
    {
      FileDescriptor first(openNull());
      raw = first.get();
      ASSERT_TRUE(first.isOpen());
      outer = std::move(first);
      EXPECT_FALSE(first.isOpen());
    }
    EXPECT_TRUE(stillOpen(raw)) << "the moved-from owner closed it";
    FileDescriptor second(openNull());
    const int replaced = second.get();
    // second already holds a descriptor of its own here, so the assignment has to close that one
    // before it takes over raw; otherwise it would leak.
    second = std::move(outer);
    EXPECT_FALSE(stillOpen(replaced)) << "an assigned owner keeps its old descriptor";
    EXPECT_EQ(second.get(), raw);
  }
  EXPECT_FALSE(stillOpen(raw));
}

TEST(FileDescriptor, AReleasedDescriptorAndAnExplicitCloseAreNotClosedAgain) {
  FileDescriptor owner(openNull());
  const int raw = owner.release();
  EXPECT_FALSE(owner.isOpen());
  { FileDescriptor gone(std::move(owner)); }
  // release() left owner empty, so gone took over nothing and its destructor had nothing to close.
  EXPECT_TRUE(stillOpen(raw));
  FileDescriptor again(raw);
  EXPECT_EQ(again.close(), 0);
  // The first close() empties the owner, so the second finds nothing to do and returns 0.
  EXPECT_EQ(again.close(), 0);
  EXPECT_FALSE(stillOpen(raw));
  // A descriptor that was never valid reports the host's error.
  FileDescriptor bad(1000000);
  // close() hands back the errno value itself, not -1.
  EXPECT_EQ(bad.close(), EBADF);
}

}  // namespace
}  // namespace vqx
