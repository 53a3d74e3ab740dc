// LuckyBoxManager: the lucky-box screen. For now only what the board, the buy
// panel and the result panel use: whether it is open, the keys held, opening
// it and the refresh of its buttons; the screen itself comes later.
#pragma once

#include "engine/Prefs.h"
#include "foundation/Singleton.h"

class LuckyBoxManager : public Singleton<LuckyBoxManager> {
 public:
  static constexpr const char* keysCountString = "KeysCount";  // store key of the keys held

  bool isOpen = false;  // the screen is open
  int keysCount = 0;    // keys held, 0 to 3
  int showCount = 0;    // times the screen was opened

  // Reads the keys held.
  void Awake() override {
    Singleton<LuckyBoxManager>::Awake();
    keysCount = eng::Prefs::GetInt(keysCountString, 0);
  }
  // Opens the screen.
  void Show() {
    isOpen = true;
    ++showCount;
  }
  // Refreshes the screen's buttons after the buy panel hid (nothing to refresh yet).
  void ShowAllButton() {}

  const char* TypeName() const override { return "LuckyBoxManager"; }
};
