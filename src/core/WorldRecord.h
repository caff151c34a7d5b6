// WorldRecord: what the level world did in each level played in this run, for the exit report and
// for tests: when the game became ready, which traps, explosive objects and hand cubes went off, when
// and by what, how many building pieces broke, and how far each small enemy moved.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/storage/Json.h"

namespace game {

/// What set a level object off.
enum class SetOffBy { Boss, Bullet, Blast, Booster, Enemy };
const char* SetOffByName(SetOffBy by);

class WorldRecord : public engine::EngineSystem {
public:
    struct Object {
        std::string name;
        std::string type;
        engine::Ref<engine::Component> component;
        std::optional<double> setOffAt;
        std::optional<SetOffBy> by;
    };
    struct Enemy {
        std::string name;
        engine::Ref<engine::SceneObject> object;
        double walked = 0;
        engine::Vec3 last{0.0f};
    };
    struct Level {
        int level = 0;
        std::string map;
        double loadedAt = 0;
        std::optional<double> gameReadyAt;
        std::vector<Object> objects;
        std::map<std::string, int> piecesByType;
        std::vector<Enemy> enemies;
        std::vector<engine::Ref<engine::Component>> brokenPieces;  // each piece once
        int piecesBroken() const { return static_cast<int>(brokenPieces.size()); }
    };

    /// While one lives, what is set off without a cause of its own is set off by `by` (a bullet's
    /// hit, a booster's bomb, a blast's chain); scopes nest.
    class Cause {
    public:
        explicit Cause(SetOffBy by);
        ~Cause();
        Cause(const Cause&) = delete;
        Cause& operator=(const Cause&) = delete;

    private:
        WorldRecord* record_;
        std::optional<SetOffBy> previous_;
    };

    explicit WorldRecord(engine::Engine& engine);

    /// The running engine's record; null without an engine.
    static WorldRecord* Current();

    /// A level was spawned into the loaded play scene: lists the traps, explosive objects, hand
    /// cubes and small enemies found under `roots` (the map and the decorations).
    void LevelSpawned(int levelIndex, const std::string& map, const std::vector<engine::SceneObject*>& roots);
    void GameReady();
    /// The first set-off of a listed object counts; `by` defaults to the current cause.
    void SetOff(engine::Component& object, std::optional<SetOffBy> by = {});
    /// A building piece broke; each piece counts once.
    void PieceBroken(engine::Component& piece);

    // The same on the running engine's record, for the objects' own code.
    static void NoteSetOff(engine::Component& object, std::optional<SetOffBy> by = {}) {
        if (WorldRecord* record = Current()) record->SetOff(object, by);
    }
    static void NotePieceBroken(engine::Component& piece) {
        if (WorldRecord* record = Current()) record->PieceBroken(piece);
    }

    const std::vector<Level>& levels() const { return levels_; }
    engine::OrderedJson ToJson() const;

private:
    Level* Playing();
    void SampleEnemies();
    double Now() const;

    engine::Engine& engine_;
    std::vector<Level> levels_;
    std::optional<SetOffBy> cause_;
    double sceneActivatedAt_ = 0;
    const engine::Scene* levelScene_ = nullptr;
};

}  // namespace game
