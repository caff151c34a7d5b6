// The menu's player figure in the real menu scene: a body with head, torso, arms and legs, the
// equipped gun in its hand, and a look of its own for every skin.
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/SaveAndLoad.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "player/PlayerController.h"
#include "player/PlayerSkinLoader.h"
#include "support/GameHarness.h"

namespace playertest {
namespace {

using Look = std::map<std::string, std::string>;  // drawn part -> colour

/// The colour a renderer draws with: its material's, tinted by its own.
std::string DrawnColour(const engine::MeshRenderer& r) {
    const engine::Color m = r.SharedMaterial().color;
    char text[16];
    std::snprintf(text, sizeof text, "%02X%02X%02X", int(m.r * r.color.r * 255 + 0.5f),
                  int(m.g * r.color.g * 255 + 0.5f), int(m.b * r.color.b * 255 + 0.5f));
    return text;
}

class MenuFigure : public testing::Test {
protected:
    void SetUp() override {
        harness.LoadScene("Menu Scene");
        harness.Frame();
        figure = harness.Find("Figure");
        ASSERT_NE(figure, nullptr);
        loader = figure->GetComponent<game::PlayerSkinLoader>();
        ASSERT_NE(loader, nullptr);
    }
    /// What the player sees of the figure: every drawn part that is on, with its colour.
    Look Wearing(int skin) { return Wearing(skin, *loader); }
    static Look Wearing(int skin, game::PlayerSkinLoader& dresser) {
        game::SaveAndLoad::instance()->gunSaveClass.currentSkinEquipped = skin;
        dresser.SetUpSkin();
        Look look;
        for (engine::MeshRenderer* r : dresser.object().GetComponentsInChildren<engine::MeshRenderer>())
            if (r->object().activeInHierarchy()) look[r->object().name()] = DrawnColour(*r);
        return look;
    }

    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
    engine::SceneObject* figure = nullptr;
    game::PlayerSkinLoader* loader = nullptr;
};

TEST_F(MenuFigure, EverySkinDressesHeadTorsoArmsAndLegsInALookOfItsOwn) {
    std::set<Look> looks;
    for (int skin = 0; skin < game::GunSaveClass::kSkinCount; ++skin) {
        const Look look = Wearing(skin);
        for (const char* part : {"Figure", "Head", "ArmL", "ArmR", "LegL", "LegR"})
            EXPECT_TRUE(look.count(part)) << "skin " << skin << " misses " << part;
        EXPECT_EQ(loader->playerSkinMesh->material.get(), loader->playerSkin_Materials[skin].get());
        looks.insert(look);
    }
    EXPECT_EQ(looks.size(), std::size_t(game::GunSaveClass::kSkinCount));
}

TEST_F(MenuFigure, HoldsTheEquippedGunInItsHand) {
    const engine::SceneObject* hand = harness.Find("HandL");
    ASSERT_NE(hand, nullptr);
    int shown = 0;
    for (int gun = 0; gun < 8; ++gun) {
        const engine::SceneObject* model = harness.Find("MenuGunModel" + std::to_string(gun));
        ASSERT_NE(model, nullptr);
        if (!model->activeInHierarchy()) continue;
        ++shown;
        // The hand closes on the gun's rear end, whatever the gun's length.
        const engine::Transform& t = model->transform();
        const engine::Vec3 rear = t.TransformPoint({0, 0, 0.5f});
        EXPECT_LT(engine::Distance(hand->transform().position(), rear), 0.1f) << "gun " << gun;
    }
    EXPECT_EQ(shown, 1);
}

// The rider in the level's helicopter is the menu's figure: every skin looks the same in both, and
// its arms (not an empty node) take the gun poses.
TEST_F(MenuFigure, TheHelicopterRiderWearsWhatTheMenuShowsAndRaisesItsArmsToAim) {
    engine::SceneObject* helicopter = harness.Spawn("helicopter/helicopter");
    ASSERT_NE(helicopter, nullptr);
    auto* rider = helicopter->GetComponentInChildren<game::PlayerSkinLoader>();
    ASSERT_NE(rider, nullptr);
    harness.Frame();
    for (int skin = 0; skin < game::GunSaveClass::kSkinCount; ++skin)
        EXPECT_EQ(Wearing(skin, *rider), Wearing(skin)) << "skin " << skin;

    engine::SceneObject* hand = nullptr;
    for (auto* r : rider->object().GetComponentsInChildren<engine::MeshRenderer>())
        if (r->object().name() == "HandR") hand = &r->object();
    ASSERT_NE(hand, nullptr);
    auto* player = helicopter->GetComponentInChildren<game::PlayerController>();
    ASSERT_NE(player, nullptr);
    const engine::Vec3 idle = rider->object().transform().InverseTransformPoint(hand->transform().position());
    player->ChangeState("Aim");
    harness.Seconds(1.0);
    const engine::Vec3 aim = rider->object().transform().InverseTransformPoint(hand->transform().position());
    // The aiming arm points forward at shoulder height instead of hanging down.
    EXPECT_GT(aim.y, idle.y + 0.3f);
}

}  // namespace
}  // namespace playertest
