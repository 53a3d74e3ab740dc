// High: the first-merge tip. For now only its closing, which the first merge
// ever runs: the two analytics reports of the close.
#pragma once

#include "foundation/Singleton.h"
#include "services/GAInitializer.h"
#include "services/ThinkingDataManager.h"

class High : public Singleton<High> {
 public:
  // Closes the tip.
  void CloseTip() {
    GAInitializer::NewDesignEvent("FirstMergeClose");
    if (auto* td = Vorn::ThinkingDataManager::Instance()) td->UploadEvent("new_guide", "guide_step", "FirstMergeClose");
  }

  // Starts the finger's drag hint (nothing to show yet).
  void DoFingerTip() {}

  const char* TypeName() const override { return "High"; }
};
