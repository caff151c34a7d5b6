// RateGameHandler: the five-star rating prompt of the after-win chain; four or five stars open the
// store's review flow (app-open ads locked meanwhile), and every way out shrinks it and goes home.
#pragma once

#include <optional>
#include <vector>

#include "core/SaveAndLoad.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/sdk/Review.h"
#include "platform/ui/Button.h"

namespace game {

class PostGameUIHandler;

class RateGameHandler : public engine::Component {
public:
    /// Index 0 is one star; from this index on a submit opens the review flow.
    static constexpr int kFirstReviewStar = 3;

    std::vector<engine::Ref<engine::Button>> rateStarButtons;
    std::vector<engine::Ref<engine::SceneObject>> stars;
    engine::Ref<engine::Button> submit_Button;
    engine::Ref<engine::Button> close_Button;
    engine::Ref<SaveAndLoad> saveAndLoad;
    engine::Ref<PostGameUIHandler> postGameUIHandler;
    std::optional<engine::ReviewInfo> _reviewInfo;
    int lastStarRate = 4;

    void Fields(engine::FieldVisitor& v) override;
    /// Every star button needs its lit picture.
    void Validate(const engine::ContentCheck& check) const override;
    void OnEnable() override;

    void AsignRateStarButton();
    void AsignSubmitAndCloseButton();
    void RateGame(int i);
    engine::Routine HandlerRateFunction();
    void HidePopUpAndMoveToNextAction();

private:
    bool wired_ = false;
};

}  // namespace game
