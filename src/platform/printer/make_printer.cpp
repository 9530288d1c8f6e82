#include "platform/printer/make_printer.h"

#include <filesystem>

#include "platform/printer/file_sink.h"
#include "platform/printer/pipe_sink.h"
#include "platform/printer/printer_device.h"

namespace vqx {

std::unique_ptr<Printer> makePrinter(std::string_view destination, const std::string& startDir,
                                     PipeTimeouts timeouts) {
  std::unique_ptr<PrinterSink> sink;
  if (destination.starts_with('|')) {
    sink = std::make_unique<PipeSink>(std::string(destination.substr(1)), startDir, timeouts);
  } else {
    std::filesystem::path file(destination.empty() ? "printout.txt" : destination);
    // Fixed now, so that the file stays where the user meant whatever directory is current
    // when the program prints.
    sink = std::make_unique<FileSink>((std::filesystem::path(startDir) / file).string());
  }
  return std::make_unique<PrinterDevice>(std::move(sink), PrinterDevice::HOST_BUFFER_BYTES);
}

}  // namespace vqx
