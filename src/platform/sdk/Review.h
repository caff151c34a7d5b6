// ReviewSdk: the store's in-app review flow, two asynchronous steps.
#pragma once

#include "platform/sdk/AsyncOp.h"

namespace engine {

/// The ticket the request yields and the launch needs.
struct ReviewInfo {
    int id = 0;
};

class ReviewSdk {
public:
    virtual ~ReviewSdk() = default;
    /// Asks for a review ticket; faults with the store's error code.
    virtual AsyncOp<ReviewInfo> RequestReviewFlow() = 0;
    /// Launches the review with a ticket; faults with the store's error code.
    virtual AsyncOp<Unit> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

}  // namespace engine
