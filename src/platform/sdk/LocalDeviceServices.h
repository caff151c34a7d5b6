// Local review flow, haptics and browser: the small device services simulated in process.
#pragma once

#include <string>
#include <vector>

#include "platform/sdk/Browser.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/Review.h"

namespace engine {

class SdkSystem;
struct ReviewStep;

class LocalReview final : public ReviewSdk {
public:
    explicit LocalReview(SdkSystem& sdk) : sdk_(sdk) {}
    AsyncOp<ReviewInfo> RequestReviewFlow() override;
    AsyncOp<Unit> LaunchReviewFlow(const ReviewInfo& info) override;

private:
    template <class T, class Make>
    AsyncOp<T> Run(const ReviewStep& step, Make&& value);
    SdkSystem& sdk_;
    int tickets_ = 0;
};

class LocalHaptics final : public Haptics {
public:
    explicit LocalHaptics(SdkSystem& sdk) : sdk_(sdk) {}
    void SetAllowed(bool allowed) override;
    bool allowed() const override { return allowed_; }
    bool Vibrate(int milliseconds) override;
    /// The pulses given, in milliseconds.
    const std::vector<int>& pulses() const { return pulses_; }

private:
    SdkSystem& sdk_;
    bool allowed_ = true;
    std::vector<int> pulses_;
};

class LocalBrowser final : public Browser {
public:
    explicit LocalBrowser(SdkSystem& sdk) : sdk_(sdk) {}
    /// Headless: records the address; in the window: App::OpenURL (an argument vector, never a shell).
    bool Open(const std::string& url) override;
    const std::vector<std::string>& opened() const { return opened_; }

private:
    SdkSystem& sdk_;
    std::vector<std::string> opened_;
};

}  // namespace engine
