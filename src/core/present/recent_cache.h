#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mirvalo {

// A map that keeps only about the `capacity` most recently used entries:
// for work a clock does over and over, where what was used last tick will
// most likely be used again the next.
//
// A hit only stamps its entry with the time of use, so that the hundreds
// of hits of every tick touch nothing but the entries themselves. When the
// map is full, the least recently used quarter is forgotten at once.
template <class Key, class Value, class Hash>
class RecentCache {
 public:
  explicit RecentCache(std::size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {}

  // The value kept for `key`, or null; a hit counts as a use.
  Value* Find(const Key& key) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.used = ++clock_;
    return &it->second.value;
  }

  // Keeps `value` for `key`, forgetting the least recently used entries
  // when full.
  Value& Keep(const Key& key, Value value) {
    if (const auto it = entries_.find(key); it != entries_.end()) {
      it->second = {std::move(value), ++clock_};
      return it->second.value;
    }
    if (entries_.size() >= capacity_) ForgetOldest();
    return entries_.emplace(key, Entry{std::move(value), ++clock_}).first->second.value;
  }

  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    Value value;
    std::uint64_t used = 0;
  };

  void ForgetOldest() {
    std::vector<std::uint64_t> stamps;
    stamps.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) stamps.push_back(entry.used);
    const std::size_t forget = std::max<std::size_t>(1, entries_.size() / 4);
    std::nth_element(stamps.begin(), stamps.begin() + static_cast<std::ptrdiff_t>(forget - 1), stamps.end());
    const std::uint64_t newestForgotten = stamps[forget - 1];
    std::erase_if(entries_, [&](const auto& item) { return item.second.used <= newestForgotten; });
  }

  std::size_t capacity_;
  std::uint64_t clock_ = 0;
  std::unordered_map<Key, Entry, Hash> entries_;
};

}  // namespace mirvalo
