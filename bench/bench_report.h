#pragma once
// What every benchmark shares besides its drive: data sizes that the environment can shrink
// for a quick run, and the one line per goal that scripts/bench gathers:
//   goal: <what> | <figure> | <goal> | met
// A figure measured on data smaller than the goal names says so in <what>.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vqx::bench {

// The value of the environment variable `name` when it is a positive number, else fallback.
inline long sizeFromEnv(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return *end == '\0' && value > 0 ? value : fallback;
}

// How many times each side of a benchmark runs, of which the best counts: `usual`, or
// VQX_BENCH_RUNS, more on a machine busy with other work.
inline int runs(long usual = 3) { return static_cast<int>(sizeFromEnv("VQX_BENCH_RUNS", usual)); }

// Sides that take well under a second each, against an anchor they stand close to, swing
// from run to run by more than the difference measured: their best of more runs is what
// the code can do.
constexpr long SHORT_SIDE_RUNS = 7;

enum class Bound { AtLeast, AtMost };

// Prints the goal's line; true when it is met.
inline bool reportGoal(const std::string& what, double figure, const char* unit, Bound bound,
                       double limit) {
  const bool met = bound == Bound::AtLeast ? figure >= limit : figure <= limit;
  // Three digits, but never the exponent form for a large figure.
  const char* format = figure < 1000 ? "goal: %s | %.3g%s | %s %.3g%s | %s\n"
                                     : "goal: %s | %.0f%s | %s %.3g%s | %s\n";
  std::printf(format, what.c_str(), figure, unit, bound == Bound::AtLeast ? "at least" : "at most",
              limit, unit, met ? "met" : "not met");
  std::fflush(stdout);
  return met;
}

// "10,000 files", "1 GiB": counts as the goals write them.
inline std::string withCommas(long n) {
  std::string digits = std::to_string(n);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  return digits;
}

}  // namespace vqx::bench
