// ReviewFlow: a local stand-in for the app store's in-app review prompt.
//
// RequestReview asks for a review ticket; LaunchReview shows the prompt with
// it. Both return an operation that completes later, from the frame loop, so
// a routine can wait for it:
//   auto done = eng::Wait::Until([op] { return op->isDone; });
//   co_await std::move(done);  // a named wait: GCC 12 mishandles a temporary one
// SdkSettings::review scripts the delays and whether the request fails.
// Each step is written to the SDK log under "review".
//
// Depends on the engine (World), SdkSettings and SdkLog.
#pragma once

#include <memory>

#include "engine/scene/World.h"

namespace sdk {

class SdkLog;

enum class ReviewError {
  None,
  RequestFailed,   // the store gave no ticket
  InvalidTicket,   // the flow was launched with a ticket this store never issued
};

// Permission to show the review prompt once.
struct ReviewTicket {
  int id = 0;  // 0: no ticket
};

// An asynchronous review step; filled in when it completes.
struct ReviewOperation {
  bool isDone = false;                    // the step has completed
  ReviewError error = ReviewError::None;  // why it failed, once done
  ReviewTicket ticket;                    // set by a successful request
};

class ReviewFlow : public eng::Service {
 public:
  explicit ReviewFlow(eng::World& world);
  // The world's review flow.
  static ReviewFlow& Of(eng::World& world) { return world.GetService<ReviewFlow>(); }

  // Asks for a review ticket.
  std::shared_ptr<const ReviewOperation> RequestReview();
  // Shows the review prompt; completes when the player leaves it.
  std::shared_ptr<const ReviewOperation> LaunchReview(const ReviewTicket& ticket);
  // Times the prompt was shown in this world.
  int promptsShown() const { return promptsShown_; }

 private:
  eng::World& world_;
  SdkLog& log_;
  int lastTicket_ = 0;
  int promptsShown_ = 0;
};

}  // namespace sdk
