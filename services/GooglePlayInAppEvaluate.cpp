#include "services/GooglePlayInAppEvaluate.h"

#include <memory>

#include "engine/scene/Scheduler.h"
#include "engine/scene/World.h"
#include "sdk/ReviewFlow.h"

void GooglePlayInAppEvaluate::Awake() { instance_ = this; }

void GooglePlayInAppEvaluate::OpenReview() { world().scheduler().StartRoutine(node()->life(), RequestReviews()); }

eng::Routine GooglePlayInAppEvaluate::RequestReviews() {
  sdk::ReviewFlow& review = sdk::ReviewFlow::Of(world());
  std::shared_ptr<const sdk::ReviewOperation> request = review.RequestReview();
  // The condition captures the shared pointer, so the operation stays alive while the routine is
  // suspended.
  auto requested = eng::Wait::Until([request] { return request->isDone; });
  co_await std::move(requested);
  // A refused request ends quietly: the player is never told.
  if (request->error != sdk::ReviewError::None) co_return;
  // The ticket is read only after the error test.
  std::shared_ptr<const sdk::ReviewOperation> flow = review.LaunchReview(request->ticket);
  auto shown = eng::Wait::Until([flow] { return flow->isDone; });
  co_await std::move(shown);
}
