#pragma once
// The real terminal: one curses session for the whole run. It presents video memory (only
// the cells that changed since the last present), rings the bell, and hands the keyboard the
// raw input bytes, sleeping without CPU until they come. A terminal of 24 lines, the usual
// window, shows rows 1 to 24: row 25 is only the bottom line of the frame. A smaller one shows
// a notice instead, and the keys typed meanwhile are dropped, since nobody saw what they would
// act on. Where the terminal has no alternate screen, leaving clears it instead. It owns the
// session's signals: a resize is redrawn while the keyboard waits, a termination request closes the
// input, and the terminal is put back when the screen is destroyed. Between two programs the
// session can be suspended, so a child process has the terminal exactly as the user's shell left
// it.

#include <memory>
#include <string>

#include "platform/video/display.h"

namespace vqx {

struct TerminalOptions {
  bool monochrome = false;  // --mono: attributes as a monochrome adapter shows them
};

class TerminalScreen final : public Display {
 public:
  // Fails (nullptr, a one-line reason in error) when standard input and output are not a
  // terminal or the terminal type is unknown.
  static std::unique_ptr<TerminalScreen> create(const TerminalOptions& options, std::string& error);
  ~TerminalScreen() override;
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  void present(const VideoMemory& video) override;
  // Hands the real terminal over: the normal screen with its cursor, line editing and echo,
  // and the session's signal handlers and blocked signals out of the way, so whatever runs
  // now prints as in a shell and gets Ctrl+C itself. Nothing may be presented or read until
  // resume.
  void suspend();
  // Takes the terminal back. Nothing is drawn yet; the next present repaints every cell,
  // since the terminal has shown other things meanwhile and may have changed its size.
  void resume();
  // Monochrome by option or because the terminal has no colours.
  bool monochrome() const;
  void ring();

  // For the keyboard: the input bytes that arrive within timeoutMs (0: only those already
  // there). Returns early, with nothing, when a signal arrived; returns nothing while the
  // size notice is shown, the bytes read and dropped.
  std::string readInput(int timeoutMs);
  // Stops the program as a SIGTSTP from outside does: the terminal is put back for the
  // shell, and taken again with the screen redrawn when the job is continued.
  void stopAsJob();
  // The terminal went away or a termination signal asked the program to end.
  bool inputClosed() const;
  // SIGINT, SIGTERM or SIGHUP when one ended the session, else 0.
  int terminationSignal() const;
  // Whether a termination signal arrived, also one still waiting behind the session's mask:
  // work that does not wait for keys asks here between two steps.
  bool terminationArrived();
  bool utf8() const;

 private:
  struct Session;
  explicit TerminalScreen(std::unique_ptr<Session> session);
  std::unique_ptr<Session> session_;
};

}  // namespace vqx
