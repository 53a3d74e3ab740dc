// LuckyBoxManager: the lucky-box keys and screen. For now only whether the
// screen is open (the board reads it before it picks a dinosaur up), the keys
// held (stored under "KeysCount"), the counter's fade-in and a key flying to it.
#pragma once

#include "engine/Node.h"
#include "foundation/Singleton.h"

class LuckyBoxManager : public Singleton<LuckyBoxManager> {
 public:
  static constexpr int kMaxKeys = 3;
  bool isOpen = false;  // the screen is open
  // Keys held, 0 to 3.
  int keysCount = 0;
  const char* keysCountString = "KeysCount";

  // Reads the stored keys.
  void Awake() override;
  // Fades the key counter in (nothing to fade yet).
  void ShowKeyCount() {}
  // A key flies from a world position to the counter and is counted.
  void Fly(eng::Vec3 pos);
  // Keys held + count, at most 3; stored and flushed.
  void AddKey(int count);

  const char* TypeName() const override { return "LuckyBoxManager"; }
};
