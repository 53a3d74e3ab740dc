// MCoin: the coin wallet. One balance in the preferences store ("Coin") that
// never goes below 0, shown on the HUD counter with a punch of the coin icon
// on every change, and reported to analytics with a reason and a detail.
//
// Sums are taken in 64 bits and saturate, so no amount can wrap the balance.
#pragma once

#include <cstdint>
#include <string>

#include "engine/motion/Tween.h"

class MCoin {
 public:
  static constexpr const char* kCoinKey = "Coin";
  static constexpr float kPunchScale = 1.2f;     // the coin icon grows to this
  static constexpr float kPunchHalfTime = 0.2f;  // seconds of game time to grow, and to shrink back

  // The balance; the first read of a save without one stores 0 and flushes.
  // A negative stored balance reads as 0.
  static int Coin();
  // Stores the balance, clamped to 0 .. the largest int, and reports it as the player's coins.
  static void SetCoin(int64_t value);
  // Adds num (negative spends; an over-spend leaves 0), refreshes the counter and punches the icon.
  static void GetCoin(int num);
  // Reports a coin change of n made just before, with why and where.
  static void ThinkingSetDate(int n, const std::string& _reason, const std::string& _changeDetail);
  // The balance with thousands separators, as the counter shows it ("12,345").
  static std::string FormatN0(int64_t value);

  // The running punch of the coin icon (its growing half).
  static inline eng::Tween scale;

 private:
  static void Punch();
  static inline eng::Tween scaleBack_;  // the shrinking half of the punch
};
