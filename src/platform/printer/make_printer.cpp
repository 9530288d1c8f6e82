/*
 * Builds the printer for a destination: a PrinterDevice that owns either a PipeSink or a FileSink,
 * chosen by the destination's first character. makePrinter does not look at the environment
 * itself. Its caller passes the timeouts, which pipeTimeoutsFromEnvironment can supply.
 */
#include "platform/printer/make_printer.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/printer/file_sink.h"
#include "platform/printer/pipe_sink.h"
#include "platform/printer/printer_device.h"

namespace vqx {

namespace {

void overrideFromEnvironment(const char* name, int& ms) {
  const char* text = std::getenv(name);
  if (text == nullptr) return;
  int value = 0;
  const char* end = text + std::strlen(text);
  const auto [at, error] = std::from_chars(text, end, value);
  // The whole text must be a positive int: "500" sets ms, while "500ms", " 500", "0" or a number
  // too large leaves the default.
  if (error == std::errc() && at == end && value > 0) ms = value;
}

}  // namespace

PipeTimeouts pipeTimeoutsFromEnvironment() {
  PipeTimeouts timeouts;
  overrideFromEnvironment("VQX_PRINTER_STALL_MS", timeouts.stallMs);
  overrideFromEnvironment("VQX_PRINTER_GRACE_MS", timeouts.graceMs);
  return timeouts;
}

std::unique_ptr<Printer> makePrinter(std::string_view destination, const std::string& startDir,
                                     PipeTimeouts timeouts) {
  std::unique_ptr<PrinterSink> sink;
  if (destination.starts_with('|')) {
    sink = std::make_unique<PipeSink>(std::string(destination.substr(1)), startDir, timeouts);
  } else {
    // The join below drops startDir when file is absolute: from "/home/u", "out.txt" gives
    // "/home/u/out.txt", but "/tmp/out.txt" stays.
    std::filesystem::path file(destination.empty() ? "printout.txt" : destination);
    // Fixed now, so that the file stays where the user meant whatever directory is current
    // when the program prints.
    sink = std::make_unique<FileSink>((std::filesystem::path(startDir) / file).string());
  }
  return std::make_unique<PrinterDevice>(std::move(sink), PrinterDevice::HOST_BUFFER_BYTES);
}

}  // namespace vqx
