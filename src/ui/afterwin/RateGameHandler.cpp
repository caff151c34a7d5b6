// RateGameHandler: star choice, the two awaited review steps and the way home.
#include "ui/afterwin/RateGameHandler.h"

#include "platform/scene/SceneObject.h"
#include "platform/sdk/SdkSystem.h"
#include "platform/tween/Tweens.h"
#include "services/AdsUtility.h"
#include "ui/afterwin/PostGameUIHandler.h"
#include "ui/hud/ButtonFunctionController.h"

namespace game {

// Lets the player pick a star, then either goes straight home or runs the store review first. Star
// buttons only record the choice in lastStarRate; the submit button starts HandlerRateFunction,
// which reads it. The review takes two awaited steps, the second needing the info returned by the
// first. The submit and close paths both end in HidePopUpAndMoveToNextAction.
void RateGameHandler::Fields(engine::FieldVisitor& v) {
    v("rateStarButtons", rateStarButtons);
    v("stars", stars);
    v("submit_Button", submit_Button);
    v("close_Button", close_Button);
    v("postGameUIHandler", postGameUIHandler);
}

// Extra pictures are accepted; fewer pictures than buttons would leave a tap on the last stars
// with nothing to light.
void RateGameHandler::Validate(const engine::ContentCheck& check) const {
    if (stars.size() < rateStarButtons.size())
        check.Fail("stars", "needs a lit picture for every star button");
}

void RateGameHandler::OnEnable() {
    saveAndLoad = SaveAndLoad::instance();
    // Index 4 is five stars, so a submit without touching a star counts as five and opens the
    // review flow.
    lastStarRate = 4;
    // The panel may be shown more than once; its buttons are wired the first time only.
    if (wired_) return;
    wired_ = true;
    AsignRateStarButton();
    AsignSubmitAndCloseButton();
}

void RateGameHandler::AsignRateStarButton() {
    // The lambda copies i, so each button keeps its own index after the loop has moved on.
    for (int i = 0; i < static_cast<int>(rateStarButtons.size()); ++i)
        if (engine::Button* button = rateStarButtons[i].get())
            button->AddListener(this, [this, i] { RateGame(i); });
}

void RateGameHandler::AsignSubmitAndCloseButton() {
    if (engine::Button* submit = submit_Button.get())
        submit->AddListener(this, [this] { StartRoutine(HandlerRateFunction()); });
    if (engine::Button* close = close_Button.get())
        close->AddListener(this, [this] { HidePopUpAndMoveToNextAction(); });
}

void RateGameHandler::RateGame(int i) {
    // Lights the stars up to the tapped one and darkens the rest: i = 2 lights 0, 1 and 2 and
    // turns 3 and 4 off. A submit then finds 2 below kFirstReviewStar and skips the review.
    for (int j = 0; j < static_cast<int>(stars.size()); ++j) {
        if (engine::SceneObject* star = stars[j].get()) {
            star->SetActive(false);
            if (j <= i) star->SetActive(true);
        }
    }
    lastStarRate = i;
}

engine::Routine RateGameHandler::HandlerRateFunction() {
    if (lastStarRate < kFirstReviewStar) {
        HidePopUpAndMoveToNextAction();
        co_return;
    }
    // Locked after the low-rating exit, which therefore has nothing to release. The code below has
    // no early return, so a failed request or launch still reaches the unlock at the end.
    AdsUtility::LockAppOpenAds();
    engine::ReviewSdk& review = engine::Engine::Current().System<engine::SdkSystem>().review();
    // Named waits: g++ 12 destroyed a temporary wait twice when the branch after it was skipped.
    engine::AsyncOp<engine::ReviewInfo> request = review.RequestReviewFlow();
    engine::WaitUntil requestDone{[request] { return request.done(); }};
    co_await requestDone;
    bool rated = false;
    // done() ends the wait on success or failure; completed() tells whether there is a value to
    // read. Without one the launch is skipped and rated stays false.
    if (request.completed()) {
        _reviewInfo = *request.value();
        engine::AsyncOp<engine::Unit> launch = review.LaunchReviewFlow(*_reviewInfo);
        engine::WaitUntil launchDone{[launch] { return launch.done(); }};
        co_await launchDone;
        _reviewInfo.reset();
        rated = launch.completed();
    }
    // Recorded only after a completed launch, so a failed review leaves ratedGame as it was.
    if (SaveAndLoad* save = saveAndLoad.get(); save && rated) {
        save->gunSaveClass.ratedGame = true;
        save->Save();
    }
    HidePopUpAndMoveToNextAction();
    AdsUtility::UnlockAppOpenAds();
}

void RateGameHandler::HidePopUpAndMoveToNextAction() {
    // The half-second shrink is not awaited: the return home is requested in the same call.
    engine::Tweens::Scale(object(), 0.0f, 0.5f);
    if (ButtonFunctionController* buttons = ButtonFunctionController::instance()) buttons->ReturnHomeScene();
}

}  // namespace game
