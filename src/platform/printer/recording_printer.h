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
  RecordingPrinter();

  void beginJob() override { device_.beginJob(); }
  void setLineWidth(int columns) override { device_.setLineWidth(columns); }
  PrinterStatus print(std::string_view bytes) override { return device_.print(bytes); }
  PrinterStatus endJob() override { return device_.endJob(); }

  // A job is recorded from the first print that has bytes to send.
  const std::vector<RecordedJob>& jobs() const;
  // The next `count` prints with bytes to send take only their first `takenBytes` bytes (or
  // what is left of a retried print) and report not ready.
  void failNextPrints(int count, std::size_t takenBytes = 0);
  // The next `count` ends of a job that printed something report not ready.
  void failNextEnds(int count);

 private:
  class Record;
  explicit RecordingPrinter(std::unique_ptr<Record> record);

  Record* record_;  // owned by device_
  PrinterDevice device_;
};

}  // namespace vqx
