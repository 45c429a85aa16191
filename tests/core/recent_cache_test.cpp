#include "core/present/recent_cache.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace mirvalo {
namespace {

// A kept number with a share of a token: the token's other owners are the
// values the cache holds on to.
struct Value {
  int number = 0;
  std::shared_ptr<const int> token;
};
using Cache = RecentCache<int, Value, std::hash<int>>;

std::size_t Held(const std::shared_ptr<const int>& token) { return static_cast<std::size_t>(token.use_count() - 1); }

// What a clock uses every tick must survive any number of one-off entries
// passing through a full cache, and the cache must never grow past its
// capacity.
TEST(RecentCache, KeepsWhatIsUsedWhileOneOffsComeAndGo) {
  struct Case {
    std::size_t capacity;
    int everyTick;  // keys 0 .. everyTick-1 are used at every tick
  };
  for (const Case& c : {Case{1, 1}, Case{4, 3}, Case{8, 5}, Case{2048, 1500}}) {
    const auto token = std::make_shared<const int>(0);
    Cache cache(c.capacity);
    for (int key = 0; key < c.everyTick; ++key) cache.Keep(key, {key * 10, token});
    for (int tick = 0; tick < 3000; ++tick) {
      for (int key = 0; key < c.everyTick; ++key) {
        const Value* kept = cache.Find(key);
        ASSERT_NE(kept, nullptr) << "capacity " << c.capacity << ", key " << key << " at tick " << tick;
        ASSERT_EQ(kept->number, key * 10);
      }
      if (c.everyTick < static_cast<int>(c.capacity)) cache.Keep(100000 + tick, {tick, token});
      ASSERT_LE(Held(token), c.capacity);
    }
  }
}

TEST(RecentCache, FullCacheForgetsTheLeastRecentlyUsedFirst) {
  const auto token = std::make_shared<const int>(0);
  Cache cache(4);
  for (int key = 1; key <= 4; ++key) cache.Keep(key, {key, token});
  cache.Find(1);              // 2 is now the least recently used
  cache.Keep(3, {33, token});  // a new value for a kept key is a use, not a new entry
  cache.Keep(5, {5, token});
  EXPECT_EQ(cache.Find(2), nullptr);
  ASSERT_NE(cache.Find(3), nullptr);
  EXPECT_EQ(cache.Find(3)->number, 33);
  for (const int key : {1, 4, 5}) EXPECT_NE(cache.Find(key), nullptr) << key;
  EXPECT_EQ(Held(token), 4u);
}

}  // namespace
}  // namespace mirvalo
