#pragma once
#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace mirvalo {

// A map that keeps only the `capacity` most recently used entries: for
// work a clock does over and over, where what was used last tick will
// most likely be used again the next.
template <class Key, class Value, class Hash>
class RecentCache {
 public:
  explicit RecentCache(std::size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {}

  // The value kept for `key`, or null; a hit counts as a use.
  Value* Find(const Key& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    return &it->second->second;
  }

  // Keeps `value` for `key`, forgetting the least recently used entry when
  // full.
  Value& Keep(const Key& key, Value value) {
    if (const auto it = index_.find(key); it != index_.end()) {
      entries_.splice(entries_.begin(), entries_, it->second);
      it->second->second = std::move(value);
      return it->second->second;
    }
    if (entries_.size() >= capacity_) {
      index_.erase(entries_.back().first);
      entries_.pop_back();
    }
    entries_.emplace_front(key, std::move(value));
    index_.emplace(key, entries_.begin());
    return entries_.front().second;
  }

  void Clear() {
    entries_.clear();
    index_.clear();
  }
  std::size_t Size() const { return entries_.size(); }

 private:
  using Entries = std::list<std::pair<Key, Value>>;
  std::size_t capacity_;
  Entries entries_;  // most recently used first
  std::unordered_map<Key, typename Entries::iterator, Hash> index_;
};

}  // namespace mirvalo
