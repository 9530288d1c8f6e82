// Text files by line: input ends lines at CR, CR LF or a lone LF, output writes CR LF.

#include <unistd.h>

#include <array>

#include "platform/dos/host_kernel.h"

namespace vqx {

namespace {
constexpr std::size_t LONGEST_PIECE = 255;
constexpr uint8_t CR = 13;
constexpr uint8_t LF = 10;
}  // namespace

DosResult<bool> HostDosKernel::readLine(uint16_t handle, std::string& line) {
  line.clear();
  // Enough for a longest piece and the CR LF that may end it.
  std::array<uint8_t, LONGEST_PIECE + 2> chunk{};
  const DosResult<uint16_t> got = read(handle, chunk);
  if (!got.ok()) return {false, got.status};
  if (got.value == 0) return {false, DosStatus::success()};
  std::size_t used = 0;
  while (used < got.value && used < LONGEST_PIECE && chunk[used] != CR && chunk[used] != LF) ++used;
  line.assign(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(used));
  std::size_t consumed = used;
  if (consumed < got.value && chunk[consumed] == CR) {
    ++consumed;
    if (consumed < got.value && chunk[consumed] == LF) ++consumed;
  } else if (consumed < got.value && chunk[consumed] == LF) {
    ++consumed;
  }
  // Give back what belongs to the next line.
  const OpenFile* file = handles_.find(handle);
  lseek(file->fd, static_cast<off_t>(consumed) - static_cast<off_t>(got.value), SEEK_CUR);
  return {true, DosStatus::success()};
}

DosStatus HostDosKernel::writeLine(uint16_t handle, std::string_view line) {
  std::string text(line);
  text += "\r\n";
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  const DosResult<uint16_t> put = write(handle, bytes);
  if (!put.ok()) return put.status;
  return put.value == bytes.size() ? DosStatus::success()
                                   : DosStatus::fail(doserr::GENERAL_FAILURE);
}

}  // namespace vqx
