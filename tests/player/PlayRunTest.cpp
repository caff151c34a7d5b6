// Headless play: scripted taps on a target in the play scene take its hit points down shot by shot;
// the figure's skin and the menu model's gun pose.
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "boss/BossBehavior.h"
#include "platform/anim/Animator.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "player/HelicopterController.h"
#include "player/PlayerAnimatorController.h"
#include "player/PlayerController.h"
#include "player/PlayerSkinLoader.h"
#include "support/ScreenFootprint.h"

using engine::Vec2;
using engine::Vec3;

namespace playertest {
namespace {

TEST_F(PlayWorld, ScriptedTapsOnATargetTakeItsHitPointsDownByTheGunsDamage) {
    EnterPlay(0);  // the first gun: 100 a bullet
    for (int i = 0; i < 64 * 20 && !game::PlayerController::instance()->canShoot; ++i) harness.Frame();
    ASSERT_TRUE(game::PlayerController::instance()->canShoot);  // the opening is over
    const engine::Transform& view = engine::Camera::Main()->transform();
    const Vec3 centre = view.position() + view.Forward() * 30.0f;  // well ahead of the helicopter
    auto* target = MakeTarget("Boss", centre);
    for (int shot = 1; shot <= 3; ++shot) {
        // The helicopter flies on: aim where the target is seen now.
        const Vec2 point(engine::Camera::Main()->WorldToScreenPoint(centre));
        harness.engine().System<engine::InputSystem>().Tap(point);
        harness.Seconds(0.5);
        EXPECT_FLOAT_EQ(target->hitPoints, 10000.0f - 100.0f * float(shot)) << "after tap " << shot;
    }
    EXPECT_THAT(ShownTexts(), testing::ElementsAre("DamageText:100", "DamageText:100", "DamageText:100"));
}

// From the helicopter's view the boss's body down to its hips and the spot the player aims at stay
// clear of the helicopter's own body, however the flight turns it toward the boss.
TEST_F(PlayWorld, TheHelicopterViewKeepsTheBossAndTheAimClearOfTheHelicopter) {
    EnterPlay(0);
    for (int i = 0; i < 64 * 20 && !game::PlayerController::instance()->canShoot; ++i) harness.Frame();
    engine::SceneObject* body = test::ChildNamed(game::HelicopterController::instance()->object(), "Body");
    ASSERT_NE(body, nullptr);
    for (int sample = 0; sample < 6; ++sample) {
        harness.Seconds(1.5);
        SCOPED_TRACE(sample);
        const engine::Camera& view = *engine::Camera::Main();
        const game::BossBehavior* boss = game::BossBehavior::instance();
        const Vec3 centre = boss->GetCenterPosition();
        const Vec3 feet = boss->transform().position();
        for (float up : {0.25f, 0.5f, 1.0f})
            EXPECT_FALSE(test::MayHide(view, *body, feet + (centre - feet) * up));
        EXPECT_FALSE(
            test::MayHide(view, *body, game::PlayerController::instance()->target->transform().position()));
    }
}

struct SkinRow {
    int skin;
    const char* material;   // the figure's material afterwards
    const char* accessory;  // the one shown, or empty for none
    bool warns;
};

class SkinTable : public PlayWorld, public testing::WithParamInterface<SkinRow> {};

TEST_P(SkinTable, TheFigureWearsTheSavedSkinAndAtMostOneAccessory) {
    const SkinRow& row = GetParam();
    game::GunSaveClass& record = EnterPlay(0, row.skin);
    harness.Frame();
    auto* loader = harness.engine().Find<game::PlayerSkinLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->playerSkinMesh->material->path(), row.material);
    std::set<std::string> shown;  // several skins share one accessory object
    for (auto& accessory : loader->player_Accessory)
        if (accessory && accessory->activeSelf()) shown.insert(accessory->name());
    if (*row.accessory) {
        EXPECT_THAT(shown, testing::ElementsAre(row.accessory));
    } else {
        EXPECT_THAT(shown, testing::IsEmpty());
    }
    const auto warnings = harness.LogLines(engine::LogLevel::Warning);
    EXPECT_EQ(
        std::any_of(warnings.begin(), warnings.end(),
                    [](const std::string& l) { return l.find("currentSkinEquipped") != std::string::npos; }),
        row.warns);
    EXPECT_EQ(record.currentSkinEquipped, row.skin);
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinTable,
                         testing::Values(SkinRow{0, "player/skin_00", "Outfit_Rookie", false},
                                         SkinRow{1, "player/skin_01", "Outfit_DesertHawk", false},
                                         SkinRow{2, "player/skin_02", "Outfit_NightOps", false},
                                         SkinRow{11, "player/skin_11", "Outfit_SunKing", false},
                                         SkinRow{12, "player/skin_00", "", true},
                                         SkinRow{-1, "player/skin_00", "", true}));

TEST_F(PlayWorld, TheMenuModelHoldsTheHandGunPoseOnlyForTheHandGun) {
    for (int gun : {6, 0}) {
        harness.LoadScene("Menu Scene");
        game::SaveAndLoad::instance()->gunSaveClass.currentGunEquipped = gun;
        engine::SceneObject* model = harness.Spawn("player/menu_player");
        harness.Frame();
        auto* animator = model->GetComponentInChildren<engine::Animator>();
        EXPECT_EQ(animator->currentState(), gun == 6 ? "HandGunIdle" : "Idle");
        auto* menu = model->GetComponentInChildren<game::PlayerAnimatorController>();
        menu->ChangeState("Aim");
        harness.Frame();
        menu->ChangeState("Idle");  // not in the menu's table
        harness.Frame();
        EXPECT_EQ(animator->currentState(), "Aim");
        engine::Destroy(model);
        harness.Frame();
    }
}

}  // namespace
}  // namespace playertest
