// Transfers between two handles: the bytes and positions they move, the holes they keep, the
// byte where a drive of a given size stops them, the faults they meet, and the plain loop
// where the host kernel will not copy between two file systems.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/dos_kernel_fixture.h"

namespace vqx {
namespace {

constexpr uint64_t MIB = uint64_t{1} << 20;

std::string patternedBytes(std::size_t size, int seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + seed) % 251);
  return bytes;
}

// A sparse file: size bytes, with the given blocks of data at their offsets.
void writeSparse(const std::filesystem::path& path, uint64_t size,
                 const std::vector<std::pair<uint64_t, std::string>>& blocks) {
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  for (const auto& [offset, data] : blocks)
    ASSERT_EQ(pwrite(fd, data.data(), data.size(), static_cast<off_t>(offset)),
              static_cast<ssize_t>(data.size()));
  ASSERT_EQ(ftruncate(fd, static_cast<off_t>(size)), 0);
  ::close(fd);
}

uint64_t allocatedBytes(const std::filesystem::path& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0);
  return static_cast<uint64_t>(st.st_blocks) * 512;
}

class DosTransfer : public DosKernelTest {
 protected:
  // The whole of source moved to a new target in chunks; the target's handle stays open.
  TransferCount transferAll(std::string_view source, std::string_view target, uint64_t chunk) {
    const DosResult<uint16_t> in = dos->open(source, OpenMode::Read);
    const DosResult<uint16_t> out = dos->create(target, 0);
    EXPECT_TRUE(in.ok() && out.ok());
    TransferCount total;
    for (;;) {
      const DosResult<TransferCount> moved = dos->transfer(in.value, out.value, chunk);
      EXPECT_TRUE(moved.ok()) << moved.status.error << " " << int{moved.status.critical};
      total.bytes += moved.value.bytes;
      total.targetFull = moved.value.targetFull;
      if (!moved.ok() || moved.value.targetFull || moved.value.bytes < chunk) break;
    }
    EXPECT_TRUE(dos->close(in.value).ok());
    EXPECT_TRUE(dos->close(out.value).ok());
    return total;
  }
};

// A transfer starts where each handle stands and moves both on; it ends short at the
// source's end, and marks the target changed as a write does.
TEST_F(DosTransfer, BytesMoveFromEachHandlesPositionAndBothMoveOn) {
  const std::string data = patternedBytes(300'000, 1);
  tmp.write("c/src.dat", data);
  tmp.write("c/dst.dat", "AB");
  ASSERT_TRUE(dos->setAttributes("C:\\DST.DAT", 0).ok());
  const DosResult<uint16_t> in = dos->open("C:\\SRC.DAT", OpenMode::Read);
  const DosResult<uint16_t> out = dos->open("C:\\DST.DAT", OpenMode::ReadWrite);
  ASSERT_TRUE(in.ok() && out.ok());
  uint8_t skipped[5];
  ASSERT_EQ(dos->read(in.value, skipped).value, 5);
  ASSERT_EQ(dos->read(out.value, skipped).value, 2);
  const DosResult<TransferCount> first = dos->transfer(in.value, out.value, 100'000);
  EXPECT_TRUE(first.ok());
  EXPECT_EQ(first.value.bytes, 100'000u);
  const DosResult<TransferCount> rest = dos->transfer(in.value, out.value, MIB);
  EXPECT_TRUE(rest.ok());
  EXPECT_EQ(rest.value.bytes, 300'000u - 5 - 100'000);
  EXPECT_FALSE(first.value.targetFull || rest.value.targetFull);
  EXPECT_EQ(dos->read(in.value, skipped).value, 0);
  EXPECT_EQ(dos->transfer(in.value, out.value, MIB).value.bytes, 0u);
  ASSERT_TRUE(dos->write(out.value, std::span<const uint8_t>(skipped, 0)).ok());
  EXPECT_TRUE(dos->close(in.value).ok());
  EXPECT_TRUE(dos->close(out.value).ok());
  EXPECT_TRUE(tmp.read("c/dst.dat") == "AB" + data.substr(5));
  EXPECT_EQ(dos->getAttributes("C:\\DST.DAT").value, dosattr::ARCHIVE);
}

// What a source holds when it is moved counts, not what it held when it was opened: bytes
// added since are moved too, and the end comes after them.
TEST_F(DosTransfer, ASourceThatGrewAfterItsOpenIsMovedAsItStands) {
  const std::string data = patternedBytes(10'000, 3);
  const std::string more = patternedBytes(5'000, 4);
  tmp.write("c/src.dat", data);
  const DosResult<uint16_t> in = dos->open("C:\\SRC.DAT", OpenMode::Read);
  const DosResult<uint16_t> out = dos->create("C:\\DST.DAT", 0);
  ASSERT_TRUE(in.ok() && out.ok());
  tmp.write("c/src.dat", data + more);
  EXPECT_EQ(dos->transfer(in.value, out.value, MIB).value.bytes, data.size() + more.size());
  EXPECT_EQ(dos->transfer(in.value, out.value, MIB).value.bytes, 0u);
  EXPECT_TRUE(dos->close(in.value).ok());
  EXPECT_TRUE(dos->close(out.value).ok());
  EXPECT_TRUE(tmp.read("c/dst.dat") == data + more);
}

// A sparse source stays sparse, at the start, the middle and the end of a file and across
// chunks, and reads back as the source does.
TEST_F(DosTransfer, HolesStayHoles) {
  const std::string block = patternedBytes(4096, 2);
  const uint64_t size = 64 * MIB;
  writeSparse(tmp.hostPath("c/sparse.dat"), size, {{20 * MIB, block}, {40 * MIB - 100, block}});
  writeSparse(tmp.hostPath("c/edges.dat"), size, {{0, block}, {size - block.size(), block}});
  for (const std::string name : {"sparse", "edges"}) {
    const TransferCount moved =
        transferAll("C:\\" + name + ".DAT", "C:\\T" + name + ".DAT", 16 * MIB);
    EXPECT_EQ(moved.bytes, size) << name;
    EXPECT_FALSE(moved.targetFull) << name;
    const std::filesystem::path copy = tmp.hostPath("c/t" + name + ".dat");
    EXPECT_EQ(std::filesystem::file_size(copy), size) << name;
    EXPECT_LE(allocatedBytes(copy), 256 * 1024u) << name;
    EXPECT_TRUE(tmp.read("c/t" + name + ".dat") == tmp.read("c/" + name + ".dat")) << name;
  }
}

// On a drive of a given size a transfer stops at the very byte a loop of writes of the copy
// buffer stops, and says the target is full only while the source goes on.
TEST_F(DosTransfer, ADriveOfAGivenSizeStopsItWhereWritesStop) {
  const std::string d = tmp.makeDir("d");
  mapDrives({{'C', root, false, 0}, {'D', d, false, 100'000}});
  for (const std::size_t size : {150'000, 99'840, 99'841, 50'000}) {
    tmp.write("c/src.dat", patternedBytes(size, 3));
    // The writes of 20,480 bytes: what they store, and whether one stored less.
    const DosResult<uint16_t> in = dos->open("C:\\SRC.DAT", OpenMode::Read);
    const DosResult<uint16_t> out = dos->create("D:\\WRITES.DAT", 0);
    ASSERT_TRUE(in.ok() && out.ok());
    std::vector<uint8_t> buffer(20480);
    bool fellShort = false;
    for (uint16_t got; !fellShort && (got = dos->read(in.value, buffer).value) > 0;)
      fellShort = dos->write(out.value, std::span<const uint8_t>(buffer.data(), got)).value < got;
    dos->close(in.value);
    dos->close(out.value);
    const uint64_t written = std::filesystem::file_size(tmp.hostPath("d/writes.dat"));
    ASSERT_TRUE(dos->deleteFile("D:\\WRITES.DAT").ok());

    const TransferCount moved = transferAll("C:\\SRC.DAT", "D:\\MOVED.DAT", MIB);
    EXPECT_EQ(moved.bytes, written) << size;
    EXPECT_EQ(moved.targetFull, fellShort) << size;
    EXPECT_EQ(std::filesystem::file_size(tmp.hostPath("d/moved.dat")), written) << size;
    ASSERT_TRUE(dos->deleteFile("D:\\MOVED.DAT").ok());
  }
}

// A transfer meets the faults of either of its drives; a short one moves half of what it
// would have and finds its target full.
TEST_F(DosTransfer, FaultsOfEitherDrive) {
  const std::string d = tmp.makeDir("d");
  mapDrives({{'C', root, false, 0}, {'D', d, false, 0}});
  tmp.write("c/src.dat", patternedBytes(10'000, 4));
  const DosResult<uint16_t> in = dos->open("C:\\SRC.DAT", OpenMode::Read);
  const DosResult<uint16_t> out = dos->create("D:\\DST.DAT", 0);
  ASSERT_TRUE(in.ok() && out.ok());
  dos->injectFault({DosCall::Transfer, 'C', Fault::IoError, 0, 1});
  EXPECT_EQ(dos->transfer(in.value, out.value, MIB).status.critical, critical::GENERAL_FAILURE);
  dos->injectFault({DosCall::Transfer, 'D', Fault::NotReady, 0, 1});
  EXPECT_EQ(dos->transfer(in.value, out.value, MIB).status.critical, critical::NOT_READY);
  dos->injectFault({DosCall::Transfer, 0, Fault::ShortWrite, 0, 1});
  const DosResult<TransferCount> half = dos->transfer(in.value, out.value, MIB);
  EXPECT_TRUE(half.ok());
  EXPECT_EQ(half.value.bytes, 5'000u);
  EXPECT_TRUE(half.value.targetFull);
  EXPECT_EQ(dos->faultsMet(), 3);
  const DosResult<TransferCount> rest = dos->transfer(in.value, out.value, MIB);
  EXPECT_EQ(rest.value.bytes, 5'000u);
  EXPECT_FALSE(rest.value.targetFull);
  dos->close(in.value);
  dos->close(out.value);
  EXPECT_TRUE(tmp.read("d/dst.dat") == patternedBytes(10'000, 4));
}

// A file-size limit stops a transfer as a full drive does (the program ignores SIGXFSZ).
TEST_F(DosTransfer, AFileSizeLimitIsAFullTarget) {
  struct sigaction ignore {};
  struct sigaction previous {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);
  tmp.write("c/src.dat", patternedBytes(6000, 6));
  const DosResult<uint16_t> in = dos->open("C:\\SRC.DAT", OpenMode::Read);
  const DosResult<uint16_t> out = dos->create("C:\\DST.DAT", 0);
  ASSERT_TRUE(in.ok() && out.ok());
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit limited = before;
  limited.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const DosResult<TransferCount> moved = dos->transfer(in.value, out.value, MIB);
  setrlimit(RLIMIT_FSIZE, &before);
  sigaction(SIGXFSZ, &previous, nullptr);
  EXPECT_TRUE(moved.ok()) << moved.status.error;
  EXPECT_EQ(moved.value.bytes, 4096u);
  EXPECT_TRUE(moved.value.targetFull);
  dos->close(in.value);
  dos->close(out.value);
  EXPECT_EQ(std::filesystem::file_size(tmp.hostPath("c/dst.dat")), 4096u);
}

// Between two file systems the host kernel refuses to copy (a memory file system here): the
// plain loop moves the bytes, and the holes still stay holes.
TEST_F(DosTransfer, AnotherFileSystemTakesThePlainLoop) {
  if (!std::filesystem::is_directory("/dev/shm")) GTEST_SKIP() << "no memory file system";
  char pattern[] = "/dev/shm/vqx-transfer-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string shm = pattern;
  mapDrives({{'C', root, false, 0}, {'D', shm, false, 0}});
  const std::string block = patternedBytes(300'000, 5);
  writeSparse(tmp.hostPath("c/src.dat"), 8 * MIB, {{MIB, block}, {8 * MIB - 1000, "end"}});
  const TransferCount moved = transferAll("C:\\SRC.DAT", "D:\\DST.DAT", 3 * MIB);
  const std::filesystem::path copy = shm + "/dst.dat";
  EXPECT_EQ(moved.bytes, 8 * MIB);
  EXPECT_EQ(std::filesystem::file_size(copy), 8 * MIB);
  EXPECT_LE(allocatedBytes(copy), MIB);
  const int fd = ::open(copy.c_str(), O_RDONLY);
  std::string back(block.size(), '\0');
  EXPECT_EQ(pread(fd, back.data(), back.size(), MIB), static_cast<ssize_t>(back.size()));
  ::close(fd);
  EXPECT_TRUE(back == block);
  std::filesystem::remove_all(shm);
}

}  // namespace
}  // namespace vqx
