#include "platform/keyboard/terminal_keys.h"

#include <algorithm>
#include <chrono>

namespace vqx {
namespace {

int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void TerminalKeys::take(int timeoutMs) {
  std::string bytes = terminal_.readInput(timeoutMs);
  int64_t arrived = nowMs();
  for (char b : bytes) decoder_.feed(static_cast<uint8_t>(b), arrived);
}

std::optional<Key> TerminalKeys::poll() {
  if (auto key = decoder_.next(nowMs())) return key;
  take(0);
  return decoder_.next(nowMs());
}

std::optional<Key> TerminalKeys::wait(int timeoutMs) {
  const int64_t deadline = nowMs() + std::max(timeoutMs, 0);
  for (;;) {
    int64_t now = nowMs();
    if (auto key = decoder_.next(now)) return key;
    if (closed() || now >= deadline) return std::nullopt;
    int sleepMs = static_cast<int>(deadline - now);
    // A pending Esc must be settled on time even when no further byte comes.
    if (auto settle = decoder_.msUntilTimeout(now)) sleepMs = std::min(sleepMs, *settle + 1);
    take(sleepMs);
  }
}

}  // namespace vqx
