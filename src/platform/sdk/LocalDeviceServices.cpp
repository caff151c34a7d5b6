// Local review flow, haptics and browser.
#include "platform/sdk/LocalDeviceServices.h"

#include <cctype>

#include "platform/app/App.h"
#include "platform/log/Log.h"
#include "platform/sdk/SdkSystem.h"

namespace engine {

// Simulates the review flow, vibration and link opening, recording each request with the SDK
// system before acting on it. Both review calls go through Run, which turns a scripted step into
// an operation that completes, faults or stays open; the launch accepts only ids handed out by an
// earlier request. Haptics and browser answer at once and keep a list of what they accepted.
template <class T, class Make>
AsyncOp<T> LocalReview::Run(const ReviewStep& step, Make&& value) {
    auto op = sdk_.MakeOp<T>();
    if (step.result == "pending") return op;  // the store never answers
    const bool ok = step.result == "success";
    const int code = step.errorCode;
    // The step's fields are copied because step may be a local of the caller, as in
    // LaunchReviewFlow, and gone when the reply runs. The value is made only on success.
    sdk_.queue().Post(
        [op, ok, code, value = std::forward<Make>(value)]() mutable {
            if (ok)
                op.Complete(value());
            else
                op.Fault({code, "review flow error " + std::to_string(code)});
        },
        step.delay);
    return op;
}

AsyncOp<ReviewInfo> LocalReview::RequestReviewFlow() {
    sdk_.Record("review", "RequestReviewFlow");
    const int ticket = ++tickets_;
    return Run<ReviewInfo>(sdk_.script().review.request, [ticket] { return ReviewInfo{ticket}; });
}

AsyncOp<Unit> LocalReview::LaunchReviewFlow(const ReviewInfo& info) {
    sdk_.Record("review", "LaunchReviewFlow", std::to_string(info.id));
    // Ids count up from 1, so after two requests 1 and 2 are accepted, while 0 and 3 get error
    // code 2 whatever the script says.
    if (info.id <= 0 || info.id > tickets_) {
        ReviewStep invalid{"error", 2, {}};
        return Run<Unit>(invalid, [] { return Unit{}; });
    }
    return Run<Unit>(sdk_.script().review.launch, [] { return Unit{}; });
}

void LocalHaptics::SetAllowed(bool allowed) {
    sdk_.Record("haptics", "SetAllowed", allowed ? "true" : "false");
    allowed_ = allowed;
}

bool LocalHaptics::Vibrate(int milliseconds) {
    sdk_.Record("haptics", "Vibrate", std::to_string(milliseconds));
    if (!allowed_ || milliseconds <= 0) return false;
    pulses_.push_back(milliseconds);
    return true;
}

namespace {

// The same rule App::OpenURL applies: http or https, a host, no blanks or control characters.
bool Browsable(const std::string& url) {
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    std::string lower;
    for (unsigned char c : url) lower.push_back(static_cast<char>(std::tolower(c)));
    std::size_t rest = 0;
    if (lower.rfind("https://", 0) == 0)
        rest = 8;
    else if (lower.rfind("http://", 0) == 0)
        rest = 7;
    else
        return false;
    return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

}  // namespace

bool LocalBrowser::Open(const std::string& url) {
    sdk_.Record("browser", "Open", url);
    // Only a run with a window hands the address to the system; a headless run applies Browsable
    // instead, and both list accepted addresses only.
    if (!sdk_.engine().headless()) {
        if (!App::OpenURL(url)) return false;
        opened_.push_back(url);
        return true;
    }
    if (!Browsable(url)) {
        Log::Warning("browser: refused '" + url + "': not an http:// or https:// address with a host");
        return false;
    }
    opened_.push_back(url);
    return true;
}

}  // namespace engine
