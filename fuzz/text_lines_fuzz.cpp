// Reading a text file by lines through the DOS layer. A piece holds at most 255 bytes and no
// line end; pieces and the line ends after them (CR, CR LF, or a lone LF) give back the file
// byte for byte; a piece without a line end is a full one or the file's last.
// Input: the file's content.

#include <memory>
#include <span>
#include <string>

#include "fuzz_check.h"
#include "platform/dos/dos_kernel.h"
#include "support/temp_dir.h"

namespace {

using vqx::fuzz::require;

constexpr std::size_t LONGEST_PIECE = 255;
constexpr std::size_t WRITE_CHUNK = 32768;
constexpr std::string_view FILE_NAME = "C:\\LINES.TXT";

vqx::DosKernel& kernel() {
  static const vqx::test::TempDir tmp;
  static const std::unique_ptr<vqx::DosKernel> dos = [] {
    std::string error;
    auto made = vqx::DosKernel::create({{'C', tmp.path().string()}}, tmp.path().string(), error);
    require(made != nullptr, "the drive maps");
    return made;
  }();
  return *dos;
}

void writeFile(vqx::DosKernel& dos, std::string_view content) {
  const vqx::DosResult<uint16_t> file = dos.create(FILE_NAME, 0);
  require(file.ok(), "the file is created");
  for (std::size_t at = 0; at < content.size(); at += WRITE_CHUNK) {
    const std::string_view chunk = content.substr(at, WRITE_CHUNK);
    const vqx::DosResult<uint16_t> put = dos.write(
        file.value, std::span(reinterpret_cast<const uint8_t*>(chunk.data()), chunk.size()));
    require(put.ok() && put.value == chunk.size(), "the file is written");
  }
  require(dos.close(file.value).ok(), "the file is closed");
}

// The line end at `at`, if there is one: its length.
std::size_t lineEndAt(std::string_view content, std::size_t at) {
  if (at >= content.size()) return 0;
  if (content[at] == '\r') return at + 1 < content.size() && content[at + 1] == '\n' ? 2 : 1;
  return content[at] == '\n' ? 1 : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view content = vqx::fuzz::asText(data, size);
  vqx::DosKernel& dos = kernel();
  writeFile(dos, content);

  const vqx::DosResult<uint16_t> file = dos.open(FILE_NAME, vqx::OpenMode::Read);
  require(file.ok(), "the file opens");
  std::size_t at = 0;
  std::string piece;
  for (;;) {
    const vqx::DosResult<bool> read = dos.readLine(file.value, piece);
    require(read.ok(), "a line reads");
    if (!read.value) break;
    require(at < content.size(), "no line is read past the end");
    require(piece.size() <= LONGEST_PIECE, "a piece holds at most 255 bytes");
    require(piece.find_first_of("\r\n") == std::string::npos, "a piece holds no line end");
    require(content.substr(at, piece.size()) == piece, "a piece is the next bytes of the file");
    at += piece.size();
    const std::size_t end = lineEndAt(content, at);
    require(end > 0 || piece.size() == LONGEST_PIECE || at == content.size(),
            "a piece without a line end is full or the last");
    require(end > 0 || !piece.empty(), "an empty piece is an empty line");
    at += end;
  }
  require(at == content.size(), "every byte of the file is read");
  require(piece.empty(), "the end of the file gives no piece");
  require(dos.close(file.value).ok(), "the file closes");
  return 0;
}
