/*
 * Records jobs in memory as the sink under a real PrinterDevice, whose line ends, buffering and
 * retries therefore run in tests too. The first write after an ended job opens a new one, and
 * finish or abandon ends it. The failure counters live in the sink, and each failing call spends
 * one.
 */
#include "platform/printer/recording_printer.h"

#include <algorithm>

namespace vqx {

class RecordingPrinter::Record final : public PrinterSink {
 public:
  std::size_t write(std::string_view bytes) override {
    if (jobs.empty() || jobs.back().ended) jobs.emplace_back();
    std::size_t taken = bytes.size();
    if (printFailures > 0) {
      --printFailures;
      // A retry may offer fewer bytes than takenOnFailure. With 3, "HELLO" records "HEL", and the
      // device offers "LO" again.
      taken = std::min(taken, takenOnFailure);
    }
    jobs.back().bytes.append(bytes.substr(0, taken));
    return taken;
  }
  bool finish() override {
    if (endFailures > 0 && open()) {
      --endFailures;
      return false;
    }
    abandon();
    return true;
  }
  void abandon() override {
    if (open()) jobs.back().ended = true;
  }

  std::vector<RecordedJob> jobs;
  int printFailures = 0;
  std::size_t takenOnFailure = 0;
  int endFailures = 0;

 private:
  bool open() const { return !jobs.empty() && !jobs.back().ended; }
};

RecordingPrinter::RecordingPrinter(std::size_t bufferBytes)
    : RecordingPrinter(std::make_unique<Record>(), bufferBytes) {}

// record_ is declared before device_, so get() runs before the move empties record.
RecordingPrinter::RecordingPrinter(std::unique_ptr<Record> record, std::size_t bufferBytes)
    : record_(record.get()), device_(std::move(record), bufferBytes) {}

const std::vector<RecordedJob>& RecordingPrinter::jobs() const { return record_->jobs; }

void RecordingPrinter::failNextPrints(int count, std::size_t takenBytes) {
  record_->printFailures = count;
  record_->takenOnFailure = takenBytes;
}

void RecordingPrinter::failNextEnds(int count) { record_->endFailures = count; }

}  // namespace vqx
