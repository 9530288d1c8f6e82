#pragma once
// The printer as the user's own command: each job is the standard input of one run of
// `/bin/sh -c COMMAND`, started at the job's first byte in the start directory, with its
// output and errors sent to /dev/null so that the screen stays intact. The run must read its
// input to the end and exit with status 0, else the printer is not ready.
//
// A retry starts the command again and gives it the job from its first byte: every run that
// succeeds has seen one whole job, as a print spooler expects, and the bytes a failed run
// took are that run's own business.

#include <sys/types.h>

#include <string>

#include "platform/dos/file_descriptor.h"
#include "platform/printer/printer_sink.h"

namespace vqx {

class PipeSink final : public PrinterSink {
 public:
  PipeSink(std::string command, std::string workDir)
      : command_(std::move(command)), workDir_(std::move(workDir)) {}
  ~PipeSink() override { abandon(); }
  PipeSink(const PipeSink&) = delete;
  PipeSink& operator=(const PipeSink&) = delete;

  std::size_t write(std::string_view bytes) override;
  bool finish() override;
  void abandon() override;

 private:
  bool start();
  bool send(std::string_view bytes);
  // Closes the input, waits for the run to end; true if it read everything and exited 0.
  bool stop();

  std::string command_;
  std::string workDir_;
  std::string job_;  // what this job has printed so far, for the next run if this one fails
  pid_t pid_ = -1;
  FileDescriptor pidFd_;
  FileDescriptor inputFd_;  // our end of the command's standard input
  FileDescriptor drainFd_;  // its reading end, kept open: see start()
};

}  // namespace vqx
