// InputTrail: the last inputs the monkey fed, each with the frame and the
// game phase it was fed in, so a failure can say what led up to it.
#pragma once

#include <cstddef>
#include <deque>
#include <sstream>
#include <string>

class InputTrail {
 public:
  // Inputs kept by default; older ones drop off the front.
  static constexpr size_t kCapacity = 50;

  explicit InputTrail(size_t capacity = kCapacity) : capacity_(capacity ? capacity : 1) {}

  // Notes one input fed before the given frame.
  void Note(long frame, int phase, std::string what) {
    if (entries_.size() == capacity_) entries_.pop_front();
    entries_.push_back({frame, phase, std::move(what)});
    ++total_;
  }
  // Inputs fed so far, dropped ones included.
  long total() const { return total_; }
  // One line per kept input, oldest first.
  std::string Dump() const {
    std::ostringstream s;
    for (const Entry& e : entries_) s << "  frame " << e.frame << " phase " << e.phase << ": " << e.what << "\n";
    return s.str();
  }

 private:
  // One input: the frame it was fed before, the game phase then, what it was.
  struct Entry {
    long frame;
    int phase;
    std::string what;
  };
  size_t capacity_;            // inputs kept
  std::deque<Entry> entries_;  // the kept inputs, oldest first
  long total_ = 0;             // inputs noted so far
};
