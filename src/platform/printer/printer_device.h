#pragma once
// The printer device over a sink: the automatic line end, the job's output held until a
// buffer's worth is there (a report of many short lines costs the sink a few large writes),
// and the bookkeeping that makes a retried print send only what the sink did not take.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/printer/printer.h"
#include "platform/printer/printer_sink.h"

namespace vqx {

class PrinterDevice final : public Printer {
 public:
  static constexpr int DEFAULT_LINE_WIDTH = 80;
  // What the real printers hold before they send: a few large writes per report.
  static constexpr std::size_t HOST_BUFFER_BYTES = 64 * 1024;

  // bufferBytes 0: every print goes to the sink at once.
  explicit PrinterDevice(std::unique_ptr<PrinterSink> sink, std::size_t bufferBytes = 0)
      : sink_(std::move(sink)), bufferBytes_(bufferBytes) {}

  void beginJob() override;
  void setLineWidth(int columns) override { width_ = columns; }
  void setWatch(PrinterWatch* watch) override { sink_->setWatch(watch); }
  PrinterStatus print(std::string_view bytes) override;
  PrinterStatus flush() override;
  PrinterStatus endJob() override;
  void abandonJob() override { beginJob(); }

 private:
  enum class Failed { Nothing, Print, End };

  PrinterStatus send();

  std::unique_ptr<PrinterSink> sink_;
  const std::size_t bufferBytes_;
  int width_ = DEFAULT_LINE_WIDTH;
  std::size_t column_ = 0;      // characters since the last line end the device holds or sent
  std::size_t sentColumn_ = 0;  // the same, counting only what the sink took
  Failed failed_ = Failed::Nothing;
  std::string failedBytes_;  // the failed print as the program gave it
  std::string unsent_;       // output, line ends made, that the sink has not taken
};

}  // namespace vqx
