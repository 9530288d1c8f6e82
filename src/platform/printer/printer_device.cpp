#include "platform/printer/printer_device.h"

namespace vqx {
namespace {

bool isLineEnd(char c) { return c == '\r' || c == '\n' || c == '\f'; }

// The device's own line end comes right after the width-th character, as a PC printer device
// counts it: a line of exactly `width` characters followed by the program's CR LF therefore
// prints an empty line after it. That is why file prints, whose pieces are up to 80
// characters long, set a width of 81. Every byte that is not CR, LF or form feed takes a
// column; each of those three starts the count again.
std::string withLineEnds(std::string_view bytes, std::size_t column, int width) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    out.push_back(c);
    if (isLineEnd(c)) {
      column = 0;
    } else if (width > 0 && ++column >= static_cast<std::size_t>(width)) {
      out += "\r\n";
      column = 0;
    }
  }
  return out;
}

std::size_t columnAfter(std::string_view sent, std::size_t column) {
  auto end = sent.find_last_of("\r\n\f");
  return end == std::string_view::npos ? column + sent.size() : sent.size() - end - 1;
}

}  // namespace

void PrinterDevice::beginJob() {
  sink_->abandon();
  failed_ = Failed::Nothing;
  failedBytes_.clear();
  unsent_.clear();
  column_ = sentColumn_ = 0;
}

PrinterStatus PrinterDevice::print(std::string_view bytes) {
  if (failed_ == Failed::End) beginJob();
  const bool retry = failed_ == Failed::Print && bytes == failedBytes_;
  if (failed_ == Failed::Print && !retry) {
    // Given up: the column runs on from what the sink took.
    unsent_.clear();
    column_ = sentColumn_;
  }
  failed_ = Failed::Nothing;
  if (!retry) {
    const std::string out = withLineEnds(bytes, column_, width_);
    column_ = columnAfter(out, column_);
    unsent_ += out;
    if (unsent_.size() < bufferBytes_) return PrinterStatus::Ok;
  }
  if (send() == PrinterStatus::Ok) return PrinterStatus::Ok;
  failed_ = Failed::Print;
  failedBytes_ = bytes;
  return PrinterStatus::NotReady;
}

PrinterStatus PrinterDevice::flush() {
  if (failed_ != Failed::Nothing) return PrinterStatus::NotReady;
  return send();
}

PrinterStatus PrinterDevice::send() {
  if (unsent_.empty()) return PrinterStatus::Ok;
  const std::size_t taken = sink_->write(unsent_);
  sentColumn_ = columnAfter(std::string_view(unsent_).substr(0, taken), sentColumn_);
  unsent_.erase(0, taken);
  return unsent_.empty() ? PrinterStatus::Ok : PrinterStatus::NotReady;
}

PrinterStatus PrinterDevice::endJob() {
  if (failed_ == Failed::Print) {
    beginJob();
    return PrinterStatus::Ok;
  }
  if (send() != PrinterStatus::Ok || !sink_->finish()) {
    failed_ = Failed::End;
    return PrinterStatus::NotReady;
  }
  failed_ = Failed::Nothing;
  column_ = sentColumn_ = 0;
  return PrinterStatus::Ok;
}

}  // namespace vqx
