// The compact indexes and tables that hold a huge directory's names: every name stays
// reachable through removals, moves and growth, and nothing removed is found again.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/dos/directory_table.h"
#include "platform/dos/hashed_numbers.h"
#include "platform/dos/position_index.h"

namespace vqx {
namespace {

// Against a std::map, over keys that collide: a pool of 11 keeps the index at 16 buckets,
// where runs wrap around the end all the time; one of 400 makes it grow.
TEST(PositionIndex, AgreesWithAMapThroughInsertsErasesAndMoves) {
  for (const int poolSize : {11, 400}) {
    std::vector<std::string> keys;
    // 7919 shares no factor with 1000, so the keys are distinct for any pool up to 1000 while
    // their order is scattered: k0, k919, k838.
    for (int i = 0; i < poolSize; ++i) keys.push_back("k" + std::to_string(i * 7919 % 1000));
    std::vector<std::string> keyOfPosition(keys.size());
    // The index is given positions and asks this callback for the key at a position, so
    // keyOfPosition has to be right whenever the index is called.
    const auto keyOf = [&](uint32_t position) -> std::string_view {
      return keyOfPosition[position];
    };
    PositionIndex index;
    std::map<std::string, uint32_t> model;
    // The fixed seed repeats the same steps in every run, so a failure can be reproduced from the
    // step number it prints.
    std::mt19937 random(7);
    uint32_t nextPosition = 0;
    std::vector<uint32_t> freePositions;
    for (int step = 0; step < 10000; ++step) {
      const std::string& key = keys[random() % keys.size()];
      const auto there = model.find(key);
      const unsigned action = random() % 3;
      // An absent key is inserted on actions 0 and 1. A present key is erased on 0, and moved on 1
      // if a free position exists. Other combinations change nothing.
      if (there == model.end() && action != 2) {
        uint32_t position = nextPosition;
        if (!freePositions.empty()) {
          position = freePositions.back();
          freePositions.pop_back();
        } else {
          ++nextPosition;
        }
        // Must come before the insert, which may already read the key through keyOf.
        keyOfPosition[position] = key;
        index.insert(position, keyOf);
        model[key] = position;
      } else if (there != model.end() && action == 0) {
        // The old key stays in keyOfPosition during the erase, so the index can still recognise
        // the entry. Only afterwards is the position free for reuse.
        index.erase(key, keyOf);
        freePositions.push_back(there->second);
        model.erase(there);
      } else if (there != model.end() && action == 1 && !freePositions.empty()) {
        const uint32_t to = freePositions.back();
        // The old position takes the place of the one used, before the model is overwritten below.
        // Both positions name the key while the index moves it.
        freePositions.back() = there->second;
        keyOfPosition[to] = key;
        index.move(key, to, keyOf);
        there->second = to;
      }
      if (poolSize > 100 && step % 100 != 0) continue;  // checking all 400 keys is slow
      for (const std::string& k : keys) {
        const auto want = model.find(k);
        const std::optional<uint32_t> got = index.find(k, keyOf);
        ASSERT_EQ(got.has_value(), want != model.end()) << poolSize << " " << k << " " << step;
        if (got) {
          ASSERT_EQ(*got, want->second) << poolSize << " " << k << " " << step;
        }
      }
    }
  }
}

// The merge keeps the higher number: name5 rises from 5 to 50, name7 stays at 7 against 1, and
// extra is added with 9.
TEST(HashedNumbers, KeepsNumbersThroughGrowthAndMergesTheLarger) {
  HashedNumbers numbers;
  for (uint32_t i = 0; i < 1000; ++i) numbers.set("name" + std::to_string(i), i);
  HashedNumbers other;
  other.set("name5", 50);
  other.set("name7", 1);
  other.set("extra", 9);
  numbers.mergeLarger(other);
  EXPECT_EQ(numbers.find("name5"), 50u);
  EXPECT_EQ(numbers.find("name7"), 7u);
  EXPECT_EQ(numbers.find("extra"), 9u);
  EXPECT_EQ(numbers.find("name999"), 999u);
  EXPECT_EQ(numbers.find("name1000"), std::nullopt);
}

TEST(DirectoryTableScale, RemovalsLeaveEveryOtherNameReachable) {
  HostListing listing;
  for (int i = 0; i < 3000; ++i) {
    // Every third name is "plain" with a number. Up to plain999 these fit in 8 characters and are
    // valid DOS names; from plain1002 on they need aliases, as do all the long names.
    std::string name = i % 3 == 0 ? "plain" : "long name ";
    name += std::to_string(i);
    name += i % 3 == 0 ? "" : ".text";
    listing.add(name, i % 5 == 0);
  }
  DirectoryTable table;
  table.rebuild(std::move(listing));
  ASSERT_EQ(table.size(), 3000u);
  std::map<std::string, std::string> kept;
  std::vector<std::string> removed;
  for (std::size_t i = 0; i < table.size(); ++i) {
    std::string host(table.hostNameAt(i));
    // The hash splits the names without regard to their order, so removals fall throughout the
    // table. They are collected first, because removing while walking by position could disturb
    // the walk.
    if (std::hash<std::string>{}(host) % 2 == 0)
      kept[host] = table.dosNameAt(i);
    else
      removed.push_back(host);
  }
  std::map<std::string, std::string> removedDos;
  for (const std::string& host : removed) {
    // The DOS name is read before the removal, since afterwards the table no longer finds the host
    // name.
    removedDos[host] = table.findHost(host)->dosName;
    table.remove(host);
  }
  EXPECT_EQ(table.size(), kept.size());
  for (const auto& [host, dos] : kept) {
    ASSERT_EQ(table.findHost(host)->dosName, dos) << host;
    ASSERT_EQ(table.findDos(dos)->hostName, host) << dos;
  }
  // A removed entry must be gone from both directions, by host name and by DOS name.
  for (const auto& [host, dos] : removedDos) {
    EXPECT_EQ(table.findHost(host), std::nullopt) << host;
    EXPECT_EQ(table.findDos(dos), std::nullopt) << dos;
  }
}

}  // namespace
}  // namespace vqx
