// What the player sees around the boss: the kill counter's streaks, the health-bar canvas with the
// level's phases, the billboard, contact smoke and explosions, and the charge feedbacks.
#include <gtest/gtest.h>

#include "boss/BossCollisionHandler.h"
#include "boss/BossFixture.h"
#include "boss/GorvathFeedBack.h"
#include "core/PurposePools.h"
#include "platform/math/Math.h"
#include "platform/physics/Collision.h"
#include "platform/ui/Canvas.h"
#include "ui/hud/HealthBarLookAtCamera.h"
#include "ui/hud/HideHealthBarCanvas.h"

namespace bosstest {
namespace {

// Every test first builds the fixture's world, since the boss and kill counter pointers are null
// until then. The feedback is then driven directly: kills through the counter, contacts by calling
// the collision handler, and level phases by raising play-bus events. Results are read from active
// states, scales and pooled copies, with frames or game seconds run only where the feedback needs
// time to react.
class BossFeedback : public BossFixture {
protected:
    // Appends to the kill counter's own list, so the world must have been built with a counter.
    // The order of creation is the order of the streaks.
    std::vector<engine::SceneObject*> Effects(int count) {
        std::vector<engine::SceneObject*> out;
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* effect = harness.engine().CreateObject("Streak" + std::to_string(i));
            killCounter->killEffects.push_back(effect);
            out.push_back(effect);
        }
        return out;
    }
    static int Lit(const std::vector<engine::SceneObject*>& effects) {
        int lit = -1;
        // The first active effect stores its index; a second turns the result into -2, and it
        // stays there for a third, because only -1 can become an index again.
        for (std::size_t i = 0; i < effects.size(); ++i)
            if (effects[i]->activeSelf()) lit = lit == -1 ? static_cast<int>(i) : -2;
        return lit;  // -1 none, -2 several
    }
};

TEST_F(BossFeedback, KillStreaksLightOneEffectAndEndAfterThreeQuietSeconds) {
    Build();
    const auto effects = Effects(6);
    harness.Frame();  // the counter's first frame ends any streak
    std::vector<int> lit;
    for (int kill = 1; kill <= 9; ++kill) {
        killCounter->IncreaseKillCount();
        lit.push_back(Lit(effects));
        // One second between kills is well inside the three-second limit, so all nine belong to a
        // single streak.
        GameSeconds(1);
    }
    // Effect i belongs to a streak of i + 2; from 8 on the last stays lit.
    EXPECT_EQ(lit, (std::vector<int>{-1, 0, 1, 2, 3, 4, 5, 5, 5}));
    EXPECT_EQ(killCounter->killCountTotal, 9);
    GameSeconds(3.1);
    EXPECT_EQ(Lit(effects), -1);
    killCounter->IncreaseKillCount();
    // The streak starts over at one, while the total carries on to ten.
    EXPECT_EQ(killCounter->killCount_Temp, 1);
    EXPECT_EQ(killCounter->killCountTotal, 10);
}

TEST_F(BossFeedback, ACounterWithoutStreakEffectsStillCounts) {
    Build();
    // Nine kills run past every streak length, so an empty effect list must not be indexed, not
    // even for the last effect.
    for (int i = 0; i < 9; ++i) killCounter->IncreaseKillCount();
    EXPECT_EQ(killCounter->killCountTotal, 9);
}

TEST_F(BossFeedback, TheHealthBarCanvasFollowsTheLevelAndTheInterfaceSwitch) {
    harness.LoadScene("Menu Scene");
    // The switch is set before the canvas exists, so the canvas starts out under it.
    game::SaveAndLoad::instance()->gunSaveClass.uiOff = true;
    Build();
    // Under a screen canvas, as in the play scene: the root's own scale belongs to the layout.
    engine::SceneObject* screen = harness.engine().CreateObject("Hud");
    screen->AddComponent<engine::Canvas>();
    engine::SceneObject* canvasObject = harness.engine().CreateObject("HealthCanvas");
    canvasObject->transform().SetParent(&screen->transform(), false);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<game::HideHealthBarCanvas>();
    harness.Frame();
    EXPECT_EQ(canvas->targetDisplay, game::HideHealthBarCanvas::kHiddenDisplay);
    EXPECT_EQ(canvasObject->transform().localScale(), engine::Vec3(0));
    Ready();  // shown again whatever the switch says
    EXPECT_EQ(canvas->targetDisplay, 0);
    // The display comes back at once with the event, but the scale is only required to be full
    // after about a second of game time. On the win, both are hidden without a frame in between.
    GameSeconds(1.1);
    EXPECT_EQ(canvasObject->transform().localScale(), engine::Vec3(1));
    game::EventManager::TriggerEvent(Event::onPlayerWin);
    EXPECT_EQ(canvas->targetDisplay, game::HideHealthBarCanvas::kHiddenDisplay);
    EXPECT_EQ(canvasObject->transform().localScale(), engine::Vec3(0));
}

TEST_F(BossFeedback, TheBillboardFacesTheMainCameraAndSurvivesStandingOnIt) {
    Build();
    engine::SceneObject* board = harness.engine().CreateObject("Billboard");
    board->transform().SetPosition({10, 0, 0});
    board->AddComponent<game::HealthBarLookAtCamera>();
    harness.Frame();
    const engine::Vec3 toCamera = engine::Normalized(engine::Vec3(0, 20, -80) - engine::Vec3(10, 0, 0));
    // A dot product above 0.9999 keeps the billboard within about 0.8 degrees of the direction to
    // the camera.
    EXPECT_GT(engine::Dot(board->transform().Forward(), toCamera), 0.9999f);
    // Exactly the camera's position: the direction between them has zero length, and normalising
    // it carelessly would put NaN into the rotation.
    board->transform().SetPosition({0, 20, -80});
    harness.Frame();
    EXPECT_TRUE(std::isfinite(board->transform().rotation().w));
}

TEST_F(BossFeedback, EveryEleventhContactMakesSmokeAndEveryTwentyFirstAnExplosion) {
    Build();
    engine::Engine& e = harness.engine();
    engine::SceneObject* poolObject = e.CreateObject("SmokeExplosionEffectPool");
    // Kept inactive while its templates and size are filled in, so the pool is switched on with
    // everything it needs to make its copies.
    poolObject->SetActive(false);
    auto* pool = poolObject->AddComponent<game::SmokeExplosionEffectPool>();
    pool->smoke_Effect = engine::TemplateRef(e.content().LoadTemplate("effects/smoke"));
    pool->explosion_Effect = engine::TemplateRef(e.content().LoadTemplate("effects/explosion"));
    pool->pool_Amount = 3;
    poolObject->SetActive(true);
    harness.Frame();
    auto* handler = Part("Body")->GetComponent<game::BossCollisionHandler>();
    const auto active = [](const game::PooledList& list) {
        int n = 0;
        for (const auto& copy : list.copies) n += copy && copy->activeSelf();
        return n;
    };
    // Entry n - 1 holds the counts after contact n. Smoke comes at contacts 11 and 22, which shows
    // that its counter starts over, and the explosion at 21. No frames run in between, so the
    // copies stay active and the counts only add up.
    std::vector<std::pair<int, int>> seen;
    for (int contact = 1; contact <= 22; ++contact) {
        handler->OnCollisionEnter(engine::Collision{});
        seen.emplace_back(active(pool->smokeList), active(pool->explosionList));
    }
    EXPECT_EQ(seen[9], std::make_pair(0, 0));
    EXPECT_EQ(seen[10], std::make_pair(1, 0));
    EXPECT_EQ(seen[20], std::make_pair(1, 1));
    EXPECT_EQ(seen[21], std::make_pair(2, 1));
    EXPECT_EQ(handler->smoke->transform().position(), Part("Body")->transform().position());
}

TEST_F(BossFeedback, ContactsWithoutAPoolMakeNothingAndDoNoHarm) {
    Build();
    auto* handler = Part("Body")->GetComponent<game::BossCollisionHandler>();
    for (int contact = 1; contact <= 25; ++contact) handler->OnCollisionEnter(engine::Collision{});
    EXPECT_FALSE(handler->smoke);
    // The counter keeps its rhythm without a pool: it starts over at contacts 11 and 22, which
    // leaves 25 - 22 = 3.
    EXPECT_EQ(handler->smokeCounter, 3);
}

TEST_F(BossFeedback, AGrabsEndCutsTheChargeShort) {
    Build();
    auto* feedback = boss->GetComponent<game::GorvathFeedBack>();
    feedback->AccumulationFB();
    ASSERT_TRUE(feedback->accumulation_FB->IsPlaying());
    game::EventManager::TriggerEvent(Event::onBossGetHit);
    EXPECT_FALSE(feedback->accumulation_FB->IsPlaying());
    game::EventManager::TriggerEvent(Event::onBossGetHit);  // nothing playing: harmless
    feedback->AccumulationFB();
    // The second charge is ended by the release instead of the event, so both ways of stopping it
    // are covered.
    feedback->ReleaseFB();
    EXPECT_FALSE(feedback->accumulation_FB->IsPlaying());
}

}  // namespace
}  // namespace bosstest
