#include "platform/speaker/bell_speaker.h"

#include <gtest/gtest.h>

namespace vqx {
namespace {

using std::chrono::milliseconds;
using Time = std::chrono::steady_clock::time_point;

// A burst of tones rings at most once per 100 ms; each ring restarts the interval.
TEST(BellSpeaker, RingsAtMostOncePer100Ms) {
  Time now{};
  int rings = 0;
  BellSpeaker speaker([&] { ++rings; }, [&] { return now; });
  struct Step {
    int atMs;
    int ringsAfter;
  };
  const Step steps[] = {{0, 1},   {0, 1},   {50, 1},  {99, 1},  {100, 2},
                        {150, 2}, {199, 2}, {200, 3}, {1000, 4}};
  for (const Step& s : steps) {
    now = Time{} + milliseconds(s.atMs);
    speaker.tone(600, 1);
    EXPECT_EQ(rings, s.ringsAfter) << "tone at " << s.atMs << " ms";
  }
}

}  // namespace
}  // namespace vqx
