// LevelSpawnController: copies the saved level's map, boss and decorations into the play scene and
// sets its sky, fog and ambient light.
#pragma once

#include <vector>

#include "core/LevelData.h"
#include "core/Singleton.h"

namespace game {

class LevelSpawnController : public engine::Component {
public:
    std::vector<engine::AssetRef<LevelInfoSO>> allLevelInfo;
    std::vector<engine::AssetRef<DecorativeObjectDataSO>> decorativeObjectData;
    engine::AssetRef<LevelInfoSO> cached_levelInfo;
    engine::AssetRef<DecorativeObjectDataSO> cached_decorativeObjectData;
    int levelIndexLocal = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(const engine::ContentCheck& check) const override;

    /// Builds the level and reports SpawnLevel_Done to the game manager before it returns.
    void SpawnLevel(int levelIndex);
    void SpawnMapAndBoss();
    void SpawnDecorativeObejcts();
    int LevelCount() const { return static_cast<int>(allLevelInfo.size()); }

    // What the last spawn made (tests, the report).
    engine::Ref<engine::SceneObject> spawnedMap;
    engine::Ref<engine::SceneObject> spawnedBoss;
    std::vector<engine::SceneObject*> spawnedDecorations;  // read at once, during the spawn

private:
    /// The level's sky, ambient light and (when it asks for it) fog.
    void ApplyEnvironment(const LevelInfoSO& info);
};

}  // namespace game
