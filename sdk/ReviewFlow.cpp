/*
 * Each step returns a shared operation at once and posts a callback to the world that fills it in
 * later. The callback holds its own share of the operation, so it stays alive even if the caller
 * drops it.
 */
#include "sdk/ReviewFlow.h"

#include "sdk/SdkLog.h"
#include "sdk/SdkSettings.h"

namespace sdk {

ReviewFlow::ReviewFlow(eng::World& world) : world_(world), log_(SdkLog::Of(world)) {}

std::shared_ptr<const ReviewOperation> ReviewFlow::RequestReview() {
  auto op = std::make_shared<ReviewOperation>();
  const ReviewSettings& s = SdkSettings::Of(world_).review;
  log_.Write("review", "request");
  world_.Post(
      [this, op, fails = s.requestFails] {
        // The flag was copied at the request, so changing the settings afterwards does not alter a
        // request under way.
        if (fails) {
          op->error = ReviewError::RequestFailed;
        } else {
          op->ticket.id = ++lastTicket_;
        }
        op->isDone = true;
        log_.Write("review", "request_completed", {{"ok", !fails}});
      },
      s.requestSeconds);
  return op;
}

std::shared_ptr<const ReviewOperation> ReviewFlow::LaunchReview(const ReviewTicket& ticket) {
  auto op = std::make_shared<ReviewOperation>();
  // With lastTicket_ at 2, ids 1 and 2 pass, while 0 and 3 are refused.
  const bool valid = ticket.id > 0 && ticket.id <= lastTicket_;
  log_.Write("review", "launch", {{"ticket", ticket.id}});
  if (!valid) {
    world_.Post([this, op] {
      op->error = ReviewError::InvalidTicket;
      op->isDone = true;
      log_.Write("review", "launch_completed", {{"ok", false}});
    });
    return op;
  }
  ++promptsShown_;
  world_.Post(
      [this, op] {
        op->isDone = true;
        log_.Write("review", "launch_completed", {{"ok", true}});
      },
      SdkSettings::Of(world_).review.flowSeconds);
  return op;
}

}  // namespace sdk
