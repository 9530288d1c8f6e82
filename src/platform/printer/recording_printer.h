#pragma once
// The printer of scenario tests: the real device over a record of its jobs, so tests see the
// bytes as they would reach paper, the device's own line ends included. It fails on request,
// to walk the program through its "not ready" prompts.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/printer/printer_device.h"

namespace vqx {

struct RecordedJob {
  std::string bytes;
  bool ended = false;  // finished, or given up
};

class RecordingPrinter final : public Printer {
 public:
  // bufferBytes as the device's: 0 hands every print to the record at once.
  explicit RecordingPrinter(std::size_t bufferBytes = 0);

  void beginJob() override { device_.beginJob(); }
  void setLineWidth(int columns) override { device_.setLineWidth(columns); }
  PrinterStatus print(std::string_view bytes) override { return device_.print(bytes); }
  PrinterStatus endJob() override { return device_.endJob(); }
  void setWatch(PrinterWatch* watch) override { device_.setWatch(watch); }
  PrinterStatus flush() override { return device_.flush(); }
  void abandonJob() override { device_.abandonJob(); }

  // A job is recorded from the first print that has bytes to send.
  const std::vector<RecordedJob>& jobs() const;
  // The next `count` prints with bytes to send take only their first `takenBytes` bytes (or
  // what is left of a retried print) and report not ready.
  void failNextPrints(int count, std::size_t takenBytes = 0);
  // The next `count` ends of a job that printed something report not ready.
  void failNextEnds(int count);

 private:
  class Record;
  RecordingPrinter(std::unique_ptr<Record> record, std::size_t bufferBytes);

  Record* record_;  // owned by device_
  PrinterDevice device_;
};

}  // namespace vqx
