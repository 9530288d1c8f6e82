// Text files by line, read in DOS text input's pieces and written with DOS line ends.

#include <unistd.h>

#include <array>

#include "platform/dos/host_kernel.h"
#include "platform/dos/text_lines.h"

namespace vqx {

DosResult<bool> HostDosKernel::readLine(uint16_t handle, std::string& line) {
  // Enough for a longest piece and the CR LF that may end it.
  line.clear();
  std::array<uint8_t, DOS_TEXT_INPUT.longestPiece + DOS_LINE_END.size()> chunk{};
  const DosResult<uint16_t> got = read(handle, chunk);
  if (!got.ok()) return {false, got.status};
  if (got.value == 0) return {false, DosStatus::success()};
  LineSplitter splitter(DOS_TEXT_INPUT);
  std::span<const uint8_t> rest(chunk.data(), got.value);
  std::optional<std::string> piece = splitter.next(rest);
  if (!piece) piece = splitter.finish();
  line = std::move(piece).value_or(std::string());
  // Give back what belongs to the next line.
  OpenFile* file = handles_.find(handle);
  lseek(file->fd.get(), -static_cast<off_t>(rest.size()), SEEK_CUR);
  file->readPosition.reset();
  return {true, DosStatus::success()};
}

DosStatus HostDosKernel::writeLine(uint16_t handle, std::string_view line) {
  std::string text(line);
  text += DOS_LINE_END;
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  const DosResult<uint16_t> put = write(handle, bytes);
  if (!put.ok()) return put.status;
  return put.value == bytes.size() ? DosStatus::success()
                                   : DosStatus::fail(doserr::GENERAL_FAILURE);
}

}  // namespace vqx
