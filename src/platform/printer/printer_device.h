#pragma once
// The printer device over a sink: the automatic line end and the bookkeeping that makes a
// retried print send only what the sink did not take.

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

  explicit PrinterDevice(std::unique_ptr<PrinterSink> sink) : sink_(std::move(sink)) {}

  void beginJob() override;
  void setLineWidth(int columns) override { width_ = columns; }
  PrinterStatus print(std::string_view bytes) override;
  PrinterStatus endJob() override;

 private:
  enum class Failed { Nothing, Print, End };

  std::unique_ptr<PrinterSink> sink_;
  int width_ = DEFAULT_LINE_WIDTH;
  std::size_t column_ = 0;  // characters since the last line end the sink took
  Failed failed_ = Failed::Nothing;
  std::string failedBytes_;  // the failed print as the program gave it
  std::string unsent_;       // its output the sink has not taken
};

}  // namespace vqx
