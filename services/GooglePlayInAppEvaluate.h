// GooglePlayInAppEvaluate: opens the app store's review prompt when asked.
// OpenReview is the entry for a control bound in the scene; no game rule calls it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Routine.h"

class GooglePlayInAppEvaluate : public eng::Component {
 public:
  // The component of the scene, or none.
  static GooglePlayInAppEvaluate* Instance() { return instance_.get(); }

  // Registers the component.
  void Awake() override;

  // Asks the store for a review ticket and, when one comes, shows the prompt.
  void OpenReview();

  const char* TypeName() const override { return "GooglePlayInAppEvaluate"; }

 private:
  eng::Routine RequestReviews();

  static inline eng::Handle<GooglePlayInAppEvaluate> instance_;
};
