// LevelSpawnController: level content copied into the play scene.
#include "core/LevelSpawnController.h"

#include "core/GameManager.h"
#include "core/WorldRecord.h"
#include "platform/math/Math.h"

namespace game {

// Builds one level in the play scene from its assets. SpawnLevel picks the level and decoration
// assets by index, caches them, spawns the map and boss with the environment, then the
// decorations. It ends by telling the world record and the game manager, if they exist, so both
// hear of the level after its content has been spawned.
void LevelSpawnController::Fields(engine::FieldVisitor& v) {
    v("allLevelInfo", allLevelInfo);
    v("decorativeObjectData", decorativeObjectData);
}

void LevelSpawnController::Validate(const engine::ContentCheck& check) const {
    if (allLevelInfo.empty()) check.Fail("allLevelInfo", "the play scene needs at least one level");
    for (std::size_t i = 0; i < allLevelInfo.size(); ++i)
        if (!allLevelInfo[i]) check.Fail("allLevelInfo[" + std::to_string(i) + "]", "missing level asset");
    // One index selects from both lists, so each level needs a decoration asset, even one with
    // spawnDecorative off. Extra decoration entries are allowed but must not be missing.
    if (decorativeObjectData.size() < allLevelInfo.size())
        check.Fail("decorativeObjectData", "has " + std::to_string(decorativeObjectData.size()) +
                                               " entries for " + std::to_string(allLevelInfo.size()) +
                                               " levels");
    for (std::size_t i = 0; i < decorativeObjectData.size(); ++i)
        if (!decorativeObjectData[i])
            check.Fail("decorativeObjectData[" + std::to_string(i) + "]", "missing decoration asset");
}

void LevelSpawnController::SpawnLevel(int levelIndex) {
    levelIndexLocal = levelIndex;
    // An index out of range throws from at(). A negative one turns into a huge size_t and throws
    // as well. Both caches must be set before the two spawn steps, which read them.
    cached_levelInfo = allLevelInfo.at(static_cast<std::size_t>(levelIndex));
    cached_decorativeObjectData = decorativeObjectData.at(static_cast<std::size_t>(levelIndex));
    SpawnMapAndBoss();
    SpawnDecorativeObejcts();
    if (WorldRecord* record = WorldRecord::Current()) {
        // Works on a copy, so adding the map doesn't put it among spawnedDecorations.
        std::vector<engine::SceneObject*> roots = spawnedDecorations;
        roots.push_back(spawnedMap.get());
        record->LevelSpawned(levelIndex, spawnedMap ? spawnedMap->name() : "", roots);
    }
    if (GameManager* manager = Singleton<GameManager>::instance())
        manager->ModuleCompleted(ModuleCompleted::SpawnLevel_Done);
}

void LevelSpawnController::SpawnMapAndBoss() {
    const LevelInfoSO& info = *cached_levelInfo;
    engine::Engine& engine = object().engine();
    spawnedMap = engine.Instantiate(info.map_Template);
    engine::SceneObject* boss =
        engine.Instantiate(info.boss_Template, info.bossSpawnPos, engine::kIdentityRotation);
    if (boss) {
        const float s = static_cast<float>(info.bossScale);
        boss->transform().SetLocalScale({s, s, s});
    }
    spawnedBoss = boss;
    ApplyEnvironment(info);
}

void LevelSpawnController::SpawnDecorativeObejcts() {
    // Cleared before the early return, so a level without decorations doesn't keep pointers from
    // the previous spawn.
    spawnedDecorations.clear();
    if (!allLevelInfo.at(static_cast<std::size_t>(levelIndexLocal))->spawnDecorative) return;
    const DecorativeObjectDataSO& data = *cached_decorativeObjectData;
    engine::Engine& engine = object().engine();
    for (std::size_t i = 0; i < data.obj.size(); ++i) {
        engine::SceneObject* copy =
            engine.Instantiate(data.obj[i], data.position[i], engine::Euler(data.rotation[i]));
        // A failed copy is skipped, so positions in spawnedDecorations can differ from those in
        // data.obj.
        if (!copy) continue;
        copy->transform().SetLocalScale(data.scale[i]);
        spawnedDecorations.push_back(copy);
    }
}

}  // namespace game
