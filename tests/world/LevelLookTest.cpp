// Every level of the play scene: it loads cleanly, spawns its map and boss at the centre of the
// helicopter loop, keeps the boss in sight from the loop, and keeps the physics layers the boss's
// attacks rely on; and no two levels look alike.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "boss/HostageController.h"
#include "core/LevelSpawnController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderSettings.h"
#include "player/HelicopterPathPointAsigner.h"
#include "support/GameHarness.h"

namespace {

constexpr int kLevels = 10;
constexpr int kBuildingLayerMask = 1 << 13;
constexpr int kLooseLayerMask = 1 << 14;

class LevelLook : public testing::TestWithParam<int> {
protected:
    /// Menu first (the save object), then the play scene at the given saved level.
    game::LevelSpawnController* Enter(int levelIndex) {
        harness.LoadScene("Menu Scene");
        // The menu's outside services report their start in the log; only the level is judged here.
        menuWarnings_ = harness.LogLines(engine::LogLevel::Warning).size();
        menuErrors_ = harness.LogLines(engine::LogLevel::Error).size();
        game::SaveAndLoad::instance()->gunSaveClass.currentLevelIndex = levelIndex;
        harness.engine().LoadSceneNow("Main Play Scene");
        harness.Seconds(1.5);
        return harness.engine().Find<game::LevelSpawnController>();
    }

    std::vector<std::string> LevelLines(engine::LogLevel level, std::size_t skip) const {
        std::vector<std::string> lines = harness.LogLines(level);
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(skip, lines.size())));
        return lines;
    }

    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
    std::size_t menuWarnings_ = 0;
    std::size_t menuErrors_ = 0;
};

TEST_P(LevelLook, LoadsCleanlyWithTheBossInSightAtTheLoopCentre) {
    const int level = GetParam();
    game::LevelSpawnController* spawner = Enter(level);
    ASSERT_NE(spawner, nullptr);
    EXPECT_THAT(LevelLines(engine::LogLevel::Warning, menuWarnings_), testing::IsEmpty());
    EXPECT_THAT(LevelLines(engine::LogLevel::Error, menuErrors_), testing::IsEmpty());
    ASSERT_EQ(spawner->levelIndexLocal, level);
    ASSERT_TRUE(spawner->spawnedMap);
    ASSERT_TRUE(spawner->spawnedBoss);
    const game::LevelInfoSO& info = *spawner->allLevelInfo[level];
    const engine::Vec3 spawn = info.bossSpawnPos;
    // An escape level's boss is already chasing its hostage by now.
    if (!harness.engine().Find<game::HostageController>()) {
        EXPECT_EQ(spawner->spawnedBoss->transform().position(), spawn);
    }

    // The loop circles the boss: its seven distinct points average out at the spawn.
    auto* asigner = spawner->spawnedMap->GetComponentInChildren<game::HelicopterPathPointAsigner>();
    ASSERT_NE(asigner, nullptr);
    ASSERT_EQ(asigner->pathPoints.size(), 8u);
    engine::Vec3 centre{0.0f};
    for (int i = 0; i < 7; ++i) centre += asigner->pathPoints[i]->transform().position() / 7.0f;
    EXPECT_NEAR(centre.x, spawn.x, 0.5f);
    EXPECT_NEAR(centre.z, spawn.z, 0.5f);

    // From every point of the loop a ray to the boss's body and head meets no building or roof.
    const float scale = static_cast<float>(info.bossScale);
    for (int i = 0; i < 7; ++i) {
        const engine::Vec3 from = asigner->pathPoints[i]->transform().position();
        for (float height : {3.6f * scale, 6.0f * scale}) {
            const engine::Vec3 target = spawn + engine::Vec3(0, height, 0);
            const engine::Vec3 to = target - from;
            engine::RaycastHit hit;
            const bool blocked =
                engine::Physics::RayCast(from, glm::normalize(to), glm::length(to), kBuildingLayerMask, hit);
            EXPECT_FALSE(blocked) << "point " << i << " to height " << height << " hits "
                                  << (blocked ? hit.object->name() : "");
        }
    }

    // What the gravity ball and the earthquake gather near the boss are loose bodies only; every
    // static surface there stays on the surface layer.
    const auto loose = engine::Physics::OverlapSphere(spawn, 100, kLooseLayerMask, 512);
    EXPECT_GE(loose.size(), 9u);
    for (engine::Collider* collider : loose)
        EXPECT_NE(collider->attachedBody(), nullptr) << collider->object().name();
    for (engine::Collider* collider : engine::Physics::OverlapSphere(spawn, 100, kBuildingLayerMask, 512))
        EXPECT_EQ(collider->attachedBody(), nullptr) << collider->object().name();
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelLook, testing::Range(0, kLevels),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param + 1);
                         });

class LevelVariety : public testing::Test {
protected:
    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
};

TEST_F(LevelVariety, NoTwoLevelsShareASkyALightOrAMapAtTheSameBossScale) {
    harness.LoadScene("Main Play Scene");
    auto* spawner = harness.engine().Find<game::LevelSpawnController>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_GE(spawner->allLevelInfo.size(), 6u);
    std::set<const void*> skies;
    std::set<std::tuple<float, float, float>> lights;
    std::set<std::tuple<float, float, float, bool>> fogs;
    std::set<std::pair<std::string, int>> mapAndScale;
    for (const auto& level : spawner->allLevelInfo) {
        ASSERT_TRUE(level->skyBoxMaterial);
        skies.insert(level->skyBoxMaterial.shared().get());
        lights.insert({level->lightColor.r, level->lightColor.g, level->lightColor.b});
        fogs.insert({level->fogColor.r, level->fogColor.g, level->fogColor.b, level->useFog});
        engine::SceneObject* map = harness.engine().Instantiate(level->map_Template);
        mapAndScale.insert({map->name(), level->bossScale});
        engine::Destroy(map);
    }
    const std::size_t n = spawner->allLevelInfo.size();
    EXPECT_EQ(skies.size(), n);
    EXPECT_EQ(lights.size(), n);
    EXPECT_EQ(fogs.size(), n);
    EXPECT_EQ(mapAndScale.size(), n);
}

TEST_F(LevelVariety, EachLevelBringsItsOwnHeightFogAndBuildingColoursOrNone) {
    struct Row {
        int level;
        float fogFarDistance;  // 0: no height fog, the level's own fog
    };
    // In one process, so a level without a look of its own shows none left over from the one before.
    for (const Row row : {Row{1, 260}, Row{0, 0}, Row{3, 220}, Row{2, 0}, Row{9, 300}, Row{7, 300}}) {
        harness.LoadScene("Menu Scene");
        game::SaveAndLoad::instance()->gunSaveClass.currentLevelIndex = row.level;
        harness.engine().LoadSceneNow("Main Play Scene");
        harness.Seconds(1);
        using engine::Shader;
        EXPECT_EQ(Shader::GetGlobalFloat("_FarDistanceSqr"), row.fogFarDistance * row.fogFarDistance)
            << "level " << row.level + 1;
        EXPECT_EQ(Shader::GetGlobalColor("_BuildingColor") == engine::Color::kWhite, row.fogFarDistance == 0)
            << "level " << row.level + 1;
    }
}

}  // namespace
