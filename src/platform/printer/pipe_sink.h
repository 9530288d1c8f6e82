#pragma once
// The printer as the user's own command: each job is the standard input of one run of
// `/bin/sh -c COMMAND`, started at the job's first byte in the start directory, with its
// output and errors sent to /dev/null so that the screen stays intact. The run must read its
// input to the end and exit with status 0, else the printer is not ready.
//
// A command that takes no byte, or does not end, for a while is a printer off line: not
// ready, and the same run goes on when the user retries. A run that failed is over; the
// retry starts the command again and gives it the job from its first byte, so every run
// that succeeds has seen one whole job, as a print spooler expects. A job given up ends its
// run: SIGTERM, and SIGKILL when that is not enough.

#include <sys/types.h>

#include <string>

#include "platform/dos/file_descriptor.h"
#include "platform/printer/job_record.h"
#include "platform/printer/printer_sink.h"

namespace vqx {

struct PipeTimeouts {
  int stallMs = 10'000;  // no byte taken, or no end, for this long: not ready
  int graceMs = 2'000;   // from SIGTERM to SIGKILL when a run is ended
};

class PipeSink final : public PrinterSink {
 public:
  PipeSink(std::string command, std::string workDir, PipeTimeouts timeouts = {})
      : command_(std::move(command)), workDir_(std::move(workDir)), timeouts_(timeouts) {}
  ~PipeSink() override { abandon(); }
  PipeSink(const PipeSink&) = delete;
  PipeSink& operator=(const PipeSink&) = delete;

  std::size_t write(std::string_view bytes) override;
  bool finish() override;
  void abandon() override;
  void setWatch(PrinterWatch* watch) override { watch_ = watch; }

 private:
  // How a wait for the run ended.
  enum class Wait { Ready, Ended, Stalled };
  // How giving the run bytes ended: all taken, not all taken yet, or the run is over.
  enum class Sent { All, Stalled, Failed };

  bool start();
  // The record past what this run was given: the job printed before the run began, then
  // the bytes of the current write.
  Sent catchUp();
  Sent send(std::string_view bytes, std::size_t& taken);
  // Until the run's input takes bytes (or, with input closed, until the run ends).
  Wait waitForRun(bool forInput);
  // Closes the input and reaps the run, ending it first if it still runs; true if it read
  // everything and exited with 0.
  bool endRun();

  std::string command_;
  std::string workDir_;
  PipeTimeouts timeouts_;
  PrinterWatch* watch_ = nullptr;
  JobRecord record_;          // what this job has printed so far, for a run after this one
  uint64_t recordGiven_ = 0;  // how much of it this run was given
  pid_t pid_ = -1;
  FileDescriptor pidFd_;
  FileDescriptor inputFd_;  // our end of the command's standard input
  FileDescriptor drainFd_;  // its reading end, kept open: see start()
};

}  // namespace vqx
