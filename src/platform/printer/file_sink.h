#pragma once
// The printer as a file: each job is appended, the file being opened at the job's first
// byte and closed at its end, so between jobs it may be moved away or read whole. A FIFO or
// a character device serves as well as a plain file.

#include <memory>
#include <string>

#include "platform/dos/file_descriptor.h"
#include "platform/printer/printer_sink.h"

namespace vqx {

class FileSink final : public PrinterSink {
 public:
  explicit FileSink(std::string path);
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  std::size_t write(std::string_view bytes) override;
  bool finish() override;
  void abandon() override;

 private:
  class WriteSignalsHeld;

  std::string path_;
  FileDescriptor fd_;
  std::unique_ptr<WriteSignalsHeld> held_;  // while the file is open
};

}  // namespace vqx
