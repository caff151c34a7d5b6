// The menu decorations on their real content: the hub's card loop with its timing and clocks, the
// scrolling background and the random sky.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/time/Time.h"
#include "platform/ui/RawImage.h"
#include "support/GameHarness.h"
#include "ui/menu/SkyBoxChangeMenuScene.h"
#include "ui/menu/UIAnimation_Cards.h"

using engine::SceneObject;

namespace {

// Spawns the decorations template on top of the loaded menu scene and watches what its components
// do to the card, the skyline image and the render settings as frames pass. SetUp loads the scene
// before spawning and looks the card up last, since the lookup needs the spawned objects. The
// components take their start values in the first frame a test runs, so a test edits their fields
// before that frame and reads computed values such as initialPosition after it.
class MenuDecorations : public testing::Test {
protected:
    void SetUp() override {
        // The time scale is set through static calls rather than through the harness, so it is
        // restored before the scene loads; a slowed scale would stretch the tween timings measured
        // here.
        engine::Time::ResetTimeScale();
        harness.LoadScene("Menu Scene");
        decorations = harness.Spawn("ui/menu_decorations");
        card = harness.Find("NewGunsCard");
        cards = harness.Find("NewGunsBadge")->GetComponent<game::UIAnimation_Cards>();
    }
    float CardX() const { return card->transform().localPosition().x; }
    float CardTurn() const {
        // DeltaAngle gives the signed shortest turn, so a swing to the other side reads as a
        // negative angle: 350 degrees becomes -10, which can be compared with -turn.
        return engine::DeltaAngle(0, engine::EulerAngles(card->transform().localRotation()).z);
    }

    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
    SceneObject* decorations = nullptr;
    SceneObject* card = nullptr;
    game::UIAnimation_Cards* cards = nullptr;
};

TEST_F(MenuDecorations, CardLoopMovesOutSwingsBothWaysComesHomeAndPausesTwoRealSeconds) {
    harness.Frame();
    // The clock is read after the first frame, because the loop starts in it.
    const double t0 = engine::Time::realtimeSinceStartup();
    const float home = cards->initialPosition.x;
    const float out = cards->targetPosition.x;
    const float turn = cards->targetRotationValue.z;
    // With equal positions the comparisons of x below could not tell home from out.
    ASSERT_NE(home, out);
    // First moment each state is reached, in seconds since the loop started.
    double atOut = -1, atLeft = -1, atRight = -1, atHome = -1, leftAgain = -1;
    // One loop takes 2.5 s of movement and 2 s of pause, so 6 s is enough to see the card leave a
    // second time.
    while (engine::Time::realtimeSinceStartup() - t0 < 6) {
        harness.Frame();
        const double t = engine::Time::realtimeSinceStartup() - t0;
        const float x = CardX();
        if (atOut < 0 && x == out) atOut = t;
        if (atLeft < 0 && std::abs(CardTurn() + turn) < 0.01f) atLeft = t;
        // Each later state waits for the one before it. The card also stands at home when the loop
        // starts, so without the check on atRight the return would be recorded in the first pass.
        if (atLeft > 0 && atRight < 0 && std::abs(CardTurn() - turn) < 0.01f) atRight = t;
        if (atRight > 0 && atHome < 0 && x == home) atHome = t;
        if (atHome > 0 && leftAgain < 0 && x != home) leftAgain = t;
        if (atHome > 0 && leftAgain < 0) {
            EXPECT_NEAR(CardTurn(), turn, 0.01) << "turn kept while home";
        }
    }
    const double slack = 0.1;  // each step begins on the tween update after the last one ended
    // The expected moments add up the steps: 1 s out, 0.25 s to one side, 0.25 s to the other and
    // 1 s home give 1.0, 1.25, 1.5 and 2.5; the 2 s pause then ends at 4.5. A state that was not
    // reached keeps -1 and fails.
    EXPECT_NEAR(atOut, 1.0, slack);
    EXPECT_NEAR(atLeft, 1.25, slack);
    EXPECT_NEAR(atRight, 1.5, slack);
    EXPECT_NEAR(atHome, 2.5, slack);
    EXPECT_NEAR(leftAgain, 4.5, slack + 0.05);
}

TEST_F(MenuDecorations, TheLoopPauseCountsRealTime) {
    engine::Time::SetTimeScale(0.5f);
    harness.Frame();
    const float home = cards->initialPosition.x;
    // The tweens end after 5 s of real time, so 5.1 s lands just inside the pause.
    harness.Seconds(5.1);  // 2.5 s of tweens at half speed
    EXPECT_FLOAT_EQ(CardX(), home);
    // At 7.2 s the real-time pause, over at 7 s, has ended. A pause counted in game time would
    // last until 9 s and the card would still be home.
    harness.Seconds(2.1);  // two real seconds later the card leaves again
    EXPECT_NE(CardX(), home);
    engine::Time::SetTimeScale(1);
}

TEST_F(MenuDecorations, HidingTheHubsControlsMidMoveLeavesTheCardLooping) {
    harness.Frame();
    harness.Seconds(0.5);
    harness.Find("MiddlePanel")->SetActive(false);
    // The total is now 1.2 s, when the move has ended and the swing holds x at the target.
    harness.Seconds(0.7);  // the move ends at 1 s, the swing runs until 1.5 s
    harness.Find("MiddlePanel")->SetActive(true);
    EXPECT_FLOAT_EQ(CardX(), cards->targetPosition.x) << "the move went on while hidden";
    // At 5.2 s the card is on its second way out, between 4.5 s and 5.5 s. A loop that had died
    // while hidden would still stand at the target.
    harness.Seconds(4.0);
    EXPECT_NE(CardX(), cards->targetPosition.x);
}

TEST_F(MenuDecorations, DisablingMidMoveEndsALoopOnItsOwnObjectButAPendingPauseStillRestartsIt) {
    SceneObject* own = harness.engine().CreateObject("OwnCard");
    auto* loop = own->AddComponent<game::UIAnimation_Cards>();
    // The target and the moved object are set before the first frame, in which the loop starts.
    loop->uiTransform = own;
    loop->targetPosition = engine::Vec3(400, 0, 0);
    harness.Frame();
    harness.Seconds(0.5);
    loop->SetEnabled(false);
    const float stopped = own->transform().localPosition().x;
    // Six seconds is longer than a full loop with its pause, so a loop that was still alive would
    // have moved the object.
    harness.Seconds(6);
    EXPECT_FLOAT_EQ(own->transform().localPosition().x, stopped);

    // Second run: disabled during the pause.
    loop->SetEnabled(true);
    loop->PlayLoop();
    // The pause runs from 2.5 s to 4.5 s after PlayLoop, so 2.6 s falls inside it.
    harness.Seconds(2.6);
    loop->SetEnabled(false);
    // At 4.8 s the pause has run out and a new move is 0.3 s old, although the component is
    // disabled.
    harness.Seconds(2.2);
    EXPECT_NE(own->transform().localPosition().x, loop->initialPosition.x);
}

TEST_F(MenuDecorations, BackgroundScrollsWithGameTimeAndKeepsItsSize) {
    auto* image = harness.Find("ScrollingSkyline")->GetComponent<engine::RawImage>();
    const engine::Vec4 start = image->uvRect;
    harness.Frame();
    harness.Seconds(2);
    // At 0.04 per second, two seconds scroll 0.08. The tolerance is the scroll of two steps of
    // 1/64 s, because the start was read before the extra first frame.
    EXPECT_NEAR(image->uvRect.x - start.x, 0.04 * 2, 0.04 / 64 * 2);
    EXPECT_EQ(image->uvRect.y, start.y);
    EXPECT_EQ(image->uvRect.z, start.z);
    EXPECT_EQ(image->uvRect.w, start.w);
    engine::Time::SetTimeScale(0);
    const float frozen = image->uvRect.x;
    harness.Seconds(1);
    EXPECT_EQ(image->uvRect.x, frozen);
    engine::Time::SetTimeScale(1);
}

TEST_F(MenuDecorations, TheSkyIsOneOfTheListedMaterials) {
    auto* sky = decorations->GetComponent<game::SkyBoxChangeMenuScene>();
    harness.Frame();
    // The index is checked against both ends before it is used to subscript the list below.
    ASSERT_GE(sky->index, 0);
    ASSERT_LT(sky->index, static_cast<int>(sky->skyBoxMaterial.size()));
    EXPECT_EQ(engine::RenderSettings::Look().sky, sky->skyBoxMaterial[sky->index].shared());
}

TEST_F(MenuDecorations, WithOneMaterialEveryVisitUsesIt) {
    auto only = std::make_shared<engine::Material>();
    for (int visit = 0; visit < 3; ++visit) {
        SceneObject* copy = harness.Spawn("ui/menu_decorations");
        auto* sky = copy->GetComponent<game::SkyBoxChangeMenuScene>();
        // The list is replaced before the frame in which the component chooses. On the first visit
        // the decorations from SetUp start in that same frame, and the sky of the later copy must
        // be the one that stays.
        sky->skyBoxMaterial = {engine::AssetRef<engine::Material>(only)};
        harness.Frame();
        EXPECT_EQ(sky->index, 0);
        EXPECT_EQ(engine::RenderSettings::Look().sky, only);
    }
}

TEST_F(MenuDecorations, WithNoMaterialTheScenesSkyStaysAndAWarningSaysSo) {
    auto* sky = decorations->GetComponent<game::SkyBoxChangeMenuScene>();
    sky->skyBoxMaterial.clear();
    // Read before any frame has run, so this is still the sky that came with the scene.
    const auto before = engine::RenderSettings::Look().sky;
    harness.Frame();
    EXPECT_EQ(engine::RenderSettings::Look().sky, before);
    EXPECT_FALSE(harness.LogLines(engine::LogLevel::Warning).empty());
}

}  // namespace
