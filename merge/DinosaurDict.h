// DinosaurDict: one roster table, level to count, kept in insertion order: a
// level keeps its place when its count changes and only Clear takes levels
// out. The stored form lists the levels in this order.
#pragma once

#include <utility>
#include <vector>

class DinosaurDict {
 public:
  using Entry = std::pair<int, int>;  // level, count

  // True when the level has an entry (its count may be 0 or below).
  bool ContainsKey(int level) const { return Find(level) != nullptr; }
  // The count of a level; 0 when it has no entry.
  int Count(int level) const {
    const Entry* e = Find(level);
    return e ? e->second : 0;
  }
  // Adds to the count of a level, entering it at the end when new; the sum
  // stays within the int range instead of overflowing.
  void Add(int level, int count) {
    if (Entry* e = Find(level)) {
      const long long sum = static_cast<long long>(e->second) + count;
      e->second = sum > kMax ? kMax : (sum < kMin ? kMin : static_cast<int>(sum));
      return;
    }
    entries_.emplace_back(level, count);
  }
  // Empties the table.
  void Clear() { entries_.clear(); }
  // The levels and counts in table order.
  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  int size() const { return static_cast<int>(entries_.size()); }

 private:
  static constexpr int kMax = 2147483647;
  static constexpr int kMin = -2147483647 - 1;
  Entry* Find(int level) {
    for (Entry& e : entries_)
      if (e.first == level) return &e;
    return nullptr;
  }
  const Entry* Find(int level) const {
    for (const Entry& e : entries_)
      if (e.first == level) return &e;
    return nullptr;
  }
  std::vector<Entry> entries_;
};
