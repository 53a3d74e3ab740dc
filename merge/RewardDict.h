// RewardDict: one kind's reward stash, level to count waiting, in the order
// levels were first added. Entries are never taken out (a level whose
// dinosaurs were all taken stays with count 0), and the stored form lists the
// levels in this order, so the stash offers the same dinosaur after a relaunch.
#pragma once

#include <utility>
#include <vector>

class RewardDict {
 public:
  using key_type = int;     // dinosaur level
  using mapped_type = int;  // dinosaurs waiting
  using Entry = std::pair<int, int>;

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  bool empty() const { return entries_.empty(); }
  int size() const { return static_cast<int>(entries_.size()); }
  void clear() { entries_.clear(); }
  // Enters a level at the end; .second is false (nothing changed) when it is already there.
  std::pair<const Entry*, bool> try_emplace(int level, int count) {
    if (const Entry* e = Find(level)) return {e, false};
    entries_.emplace_back(level, count);
    return {&entries_.back(), true};
  }
  // Dinosaurs waiting at a level; 0 when it has no entry.
  int Count(int level) const {
    for (const Entry& e : entries_)
      if (e.first == level) return e.second;
    return 0;
  }
  // Adds to a level's count (a new level enters at the end); never below 0 or past the int range.
  // A count below 0 (only a damaged stored text holds one) counts as none waiting.
  void Add(int level, int delta) {
    Entry* e = Find(level);
    if (!e) {
      entries_.emplace_back(level, 0);
      e = &entries_.back();
    }
    const long long sum = static_cast<long long>(e->second < 0 ? 0 : e->second) + delta;
    e->second = sum < 0 ? 0 : (sum > kMax ? kMax : static_cast<int>(sum));
  }

 private:
  static constexpr int kMax = 2147483647;
  Entry* Find(int level) {
    for (Entry& e : entries_)
      if (e.first == level) return &e;
    return nullptr;
  }
  std::vector<Entry> entries_;
};
