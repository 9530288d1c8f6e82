#include "platform/keyboard/terminal_keys.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace vqx {
namespace {

constexpr Key CTRL_Z = Key::ch(26);

int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

TerminalKeys::TerminalKeys(TerminalScreen& terminal)
    : terminal_(terminal),
      decoder_(terminal.utf8(), KeyDecoder::escTimeoutMs(std::getenv("ESCDELAY"))) {}

bool TerminalKeys::take(int timeoutMs) {
  std::string bytes = terminal_.readInput(timeoutMs);
  decoder_.feed(bytes, nowMs());
  return !bytes.empty();
}

std::optional<Key> TerminalKeys::next(int64_t now) {
  while (auto key = decoder_.next(now)) {
    if (*key != CTRL_Z) return key;
    terminal_.stopAsJob();
  }
  return std::nullopt;
}

// A read may end inside a key's sequence when many keys come at once: what is already there
// is read until a key is complete, so a flood of keys is not taken for a pause in typing.
std::optional<Key> TerminalKeys::poll() {
  for (;;) {
    if (auto key = next(nowMs())) return key;
    if (!take(0)) return std::nullopt;
  }
}

std::optional<Key> TerminalKeys::pollBetweenSteps() {
  const int64_t now = nowMs();
  if (now - inputLookedAtMs_ < LOOK_INTERVAL_MS) return next(now);
  std::optional<Key> key = poll();
  if (!key) inputLookedAtMs_ = now;
  return key;
}

bool TerminalKeys::endRequested() {
  const int64_t now = nowMs();
  if (now - signalsLookedAtMs_ < LOOK_INTERVAL_MS) return terminal_.terminationSignal() != 0;
  signalsLookedAtMs_ = now;
  return terminal_.terminationArrived();
}

std::optional<Key> TerminalKeys::wait(int timeoutMs) {
  const int64_t deadline = nowMs() + std::max(timeoutMs, 0);
  for (;;) {
    int64_t now = nowMs();
    if (auto key = next(now)) return key;
    if (closed() || now >= deadline) return std::nullopt;
    int sleepMs = static_cast<int>(deadline - now);
    // A pending Esc must be settled on time even when no further byte comes.
    if (auto settle = decoder_.msUntilTimeout(now)) sleepMs = std::min(sleepMs, *settle + 1);
    take(sleepMs);
  }
}

}  // namespace vqx
