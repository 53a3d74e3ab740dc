// Random numbers with the ranges the game expects: an integer range excludes
// its maximum, a float range includes it, Value() is in [0, 1].
// Random:: uses one shared, seedable generator; Rng is for code that keeps its own.
#pragma once

#include <cstdint>
#include <random>

namespace eng {

class Rng {
 public:
  explicit Rng(uint64_t seed = 5489u) : gen_(seed) {}
  void Seed(uint64_t seed) { gen_.seed(seed); }
  // Integer in [min, max); min when max <= min.
  int Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(gen_);
  }
  // Float in [min, max].
  float Range(float min, float max) {
    if (max <= min) return min;
    return min + (max - min) * Value();
  }
  // Float in [0, 1].
  float Value() {
    // 24 random bits over 2^24 - 1 reaches both ends exactly.
    uint32_t bits = static_cast<uint32_t>(gen_() >> 8) & 0xFFFFFFu;
    return static_cast<float>(bits) / 16777215.0f;
  }
  std::mt19937& engine() { return gen_; }

 private:
  std::mt19937 gen_;
};

struct Random {
  static Rng& Shared();
  static void InitState(uint64_t seed) { Shared().Seed(seed); }
  static int Range(int min, int max) { return Shared().Range(min, max); }
  static float Range(float min, float max) { return Shared().Range(min, max); }
  static float value() { return Shared().Value(); }
};

}  // namespace eng
