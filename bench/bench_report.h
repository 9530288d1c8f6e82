#pragma once
// What every benchmark shares besides its drive: data sizes that the environment can shrink
// for a quick run, and the one line per goal that scripts/bench gathers:
//   goal: <what> | <figure> | <goal> | met
// A figure measured on data smaller than the goal names says so in <what>.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace vqx::bench {

// The value of the environment variable `name` when it is a positive number, else fallback.
inline long sizeFromEnv(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return *end == '\0' && value > 0 ? value : fallback;
}

// How many times each side of a benchmark runs: `usual`, or VQX_BENCH_RUNS, more on a
// machine busy with other work. The best run counts, except where PairedRuns says.
inline int runs(long usual = 3) { return static_cast<int>(sizeFromEnv("VQX_BENCH_RUNS", usual)); }

// Sides that take well under a second each, against an anchor they stand close to, swing
// from run to run by more than the difference measured: they run more often (11 pairs: one
// pair in a slow spell moves their median little).
constexpr long SHORT_SIDE_RUNS = 11;

// The runs of a side and of its anchor, one of each after the other. On a machine whose
// speed drifts over seconds, the best of one side may come from a fast spell and the best
// of the other from a slow one; the two runs of a pair share their spell, so the median of
// the pairs' ratios is the steadier figure for a goal. Every other pair runs the anchor
// first, so that neither side always runs in the wake of the other (its writes still being
// put away, the caches it left).
class PairedRuns {
 public:
  // side() and anchor() each run once and return the time taken.
  template <class Side, class Anchor>
  void run(const Side& side, const Anchor& anchor) {
    if (ratios_.size() % 2 == 1) {
      const double anchorTook = anchor();
      add(side(), anchorTook);
    } else {
      const double sideTook = side();
      add(sideTook, anchor());
    }
  }

 private:
  void add(double side, double anchor) {
    bestSide_ = std::min(bestSide_, side);
    bestAnchor_ = std::min(bestAnchor_, anchor);
    ratios_.push_back(side / anchor);
  }

 public:
  double bestSide() const { return bestSide_; }
  double bestAnchor() const { return bestAnchor_; }
  // "1.05 1.12 ...": each pair's ratio, in the order run.
  std::string ratios() const {
    std::string listed;
    char one[16];
    for (double ratio : ratios_) {
      std::snprintf(one, sizeof one, "%s%.3g", listed.empty() ? "" : " ", ratio);
      listed += one;
    }
    return listed;
  }
  double medianRatio() const {
    std::vector<double> sorted = ratios_;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
  }

 private:
  double bestSide_ = 1e9, bestAnchor_ = 1e9;
  std::vector<double> ratios_;
};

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
