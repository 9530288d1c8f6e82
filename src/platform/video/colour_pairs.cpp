/*
 * Looks a colour combination up first, then numbers a new pair while capacity lasts, and finally
 * falls back to a weighted nearest search whose result is not stored.
 */
#include "platform/video/colour_pairs.h"

#include <climits>

#include "platform/video/pc_colours.h"

namespace vqx {
namespace {

int distance(int a, int b) {
  Rgb x = pccolour::terminalRgb(a);
  Rgb y = pccolour::terminalRgb(b);
  int dr = x.red - y.red;
  int dg = x.green - y.green;
  int db = x.blue - y.blue;
  return dr * dr + dg * dg + db * db;
}

}  // namespace

ColourPairs::Pick ColourPairs::pairFor(int fg, int bg) {
  if (auto it = pairs_.find(key(fg, bg)); it != pairs_.end()) return {it->second, false};
  if (static_cast<int>(pairs_.size()) < capacity_) {
    // Entries are never erased, so size plus one is the next unused number.
    int pair = static_cast<int>(pairs_.size()) + 1;
    pairs_[key(fg, bg)] = pair;
    return {pair, true};
  }
  return {nearest(fg, bg), false};
}

// The background weighs double: a wrong background shows over the whole cell.
int ColourPairs::nearest(int fg, int bg) const {
  int best = 0;
  int bestDistance = INT_MAX;
  for (const auto& [k, pair] : pairs_) {
    int d =
        distance(static_cast<int>(k >> 24), fg) + 2 * distance(static_cast<int>(k & 0xFFFFFF), bg);
    // On a tie the lower number wins, so the hash map's iteration order cannot change the choice.
    if (d < bestDistance || (d == bestDistance && pair < best)) {
      best = pair;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace vqx
