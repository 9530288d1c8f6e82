#pragma once
// The PC speaker. A tone has a frequency and a length in timer ticks (1/18.2 s).

#include <vector>

namespace vqx {

struct Tone {
  int hz = 0;
  double ticks = 0;
  bool operator==(const Tone&) const = default;
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void tone(int hz, double ticks) = 0;
};

class SilentSpeaker final : public Speaker {
 public:
  void tone(int, double) override {}
};

class RecordingSpeaker final : public Speaker {
 public:
  void tone(int hz, double ticks) override { tones.push_back({hz, ticks}); }
  std::vector<Tone> tones;
};

}  // namespace vqx
