#include "shape_cache.h"

#include <algorithm>
#include <utility>

namespace mirvalo {

std::size_t ShapeCache::Hash::operator()(const LineShape& s) const {
  std::uint64_t h = 1469598103934665603ull;
  for (const int v : {s.x0, s.y0, s.x1, s.y1, s.width}) {
    h ^= static_cast<std::uint32_t>(v);
    h *= 1099511628211ull;
  }
  return static_cast<std::size_t>(h);
}

ShapeCache::ShapeCache(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

const PixelSpans* ShapeCache::Find(const LineShape& shape) {
  const auto it = index_.find(shape);
  if (it == index_.end()) return nullptr;
  entries_.splice(entries_.begin(), entries_, it->second);
  return &it->second->spans;
}

const PixelSpans& ShapeCache::Keep(const LineShape& shape, PixelSpans spans) {
  if (const auto it = index_.find(shape); it != index_.end()) {
    entries_.splice(entries_.begin(), entries_, it->second);
    it->second->spans = std::move(spans);
    return it->second->spans;
  }
  if (entries_.size() >= capacity_) {
    index_.erase(entries_.back().shape);
    entries_.pop_back();
  }
  entries_.push_front(Entry{shape, std::move(spans)});
  index_.emplace(shape, entries_.begin());
  return entries_.front().spans;
}

void ShapeCache::Clear() {
  entries_.clear();
  index_.clear();
}

}  // namespace mirvalo
