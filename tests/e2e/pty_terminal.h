#pragma once
// A program running in a pseudo-terminal whose output goes through a real terminal emulator
// (libvterm), so tests and benchmarks read back what a user would see: characters, colours,
// the cursor and whether the alternate screen is on. Waits are bounded polls, never sleeps
// of a guessed length.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace vqx::e2e {

struct Colour {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  bool operator==(const Colour&) const = default;
};
std::string toHex(Colour c);

struct PtyOptions {
  std::string binary;
  std::vector<std::string> args;
  std::string cwd;
  int rows = 25;
  int cols = 80;
  std::optional<std::string> term = "xterm-256color";  // nullopt: TERM unset
  std::string locale = "C.UTF-8";
};

class PtyTerminal {
 public:
  // Starts the program; nullptr with a reason in error when the pseudo-terminal or the fork
  // fails.
  static std::unique_ptr<PtyTerminal> start(const PtyOptions& options, std::string& error);
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  void send(std::string_view bytes);
  // Feeds the emulator with what the program writes within timeoutMs; returns as soon as
  // something came (or at once when the program has closed the terminal).
  void pump(int timeoutMs);
  // Pumps until condition holds; false after timeoutMs.
  bool waitFor(const std::function<bool()>& condition, int timeoutMs = 5000);
  // Pumps until utf8 shows at (row, col), counted from 1; false after timeoutMs.
  bool waitForText(int row, int col, std::string_view utf8, int timeoutMs = 5000);
  // Pumps until the program wrote nothing for quietMs (false when that never happened).
  bool waitForQuiet(int quietMs, int timeoutMs = 5000);
  // The program's wait status once it ended within timeoutMs.
  std::optional<int> waitExit(int timeoutMs = 5000);
  void resize(int rows, int cols);

  std::string text(int row, int col, int len) const;
  std::string rowText(int row) const;
  // Colours as RGB; palette entries 16-255 as xterm defines them (libvterm's own colour
  // cube has other levels), 0-15 as the emulator shows them.
  Colour foreground(int row, int col) const;
  Colour background(int row, int col) const;
  bool bold(int row, int col) const;
  bool cursorVisible() const { return cursorVisible_; }
  bool altScreen() const { return altScreen_; }
  std::pair<int, int> cursor() const;  // (row, col) from 1
  int bells() const { return bells_; }
  // Whether the terminal's line discipline echoes and edits lines again.
  bool lineModeRestored() const;

  // Bytes sent that the program has not read yet.
  int unreadInput() const;
  // Pumps until the program has read everything sent; false after timeoutMs.
  bool waitForInputRead(int timeoutMs = 5000);

  uint64_t bytesReceived() const { return bytes_; }
  pid_t pid() const { return pid_; }
  int rows() const { return rows_; }
  int cols() const { return cols_; }

 private:
  friend struct VtermCallbacks;
  PtyTerminal() = default;
  bool readOnce(int timeoutMs);

  int master_ = -1;
  pid_t pid_ = -1;
  std::optional<int> status_;
  bool eof_ = false;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int rows_ = 0;
  int cols_ = 0;
  bool cursorVisible_ = true;
  bool altScreen_ = false;
  int bells_ = 0;
  uint64_t bytes_ = 0;
};

// The whole screen as text, a row a line: what a failed check shows of the terminal.
inline std::string dump(const PtyTerminal& t) {
  std::string out;
  for (int row = 1; row <= t.rows(); ++row) out += t.rowText(row) + "\n";
  return out;
}

}  // namespace vqx::e2e
