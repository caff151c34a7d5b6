// WorldRecord: entries keyed by handle, so an object destroyed mid-level is still reported by name.
#include "core/WorldRecord.h"
#include <array>
#include <cmath>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace game {
namespace {

// Content names of what the report lists: the traps, the explosive objects and the hand cubes.
constexpr std::array<std::string_view, 7> kSetOffTypes = {
    "CraneTrapBehavior",     "SpikeTrapBehavior",       "LazerTrapActiveBehavior", "BombTrapBehavior",
    "ExplosiveTrapBehavior", "ExplosiveObjectBehavior", "HandCubeController"};
constexpr std::string_view kEnemyType = "SmallEnemyHealth";

// Compares whole names, so a component counts only when its type name equals an entry of the table
// exactly.
bool IsSetOffType(const std::string& type) {
    for (std::string_view name : kSetOffTypes)
        if (type == name) return true;
    return false;
}

// Rounds to the nearest thousandth to keep the report short: 1.23456 becomes 1234.56, then 1235,
// then 1.235.
double Rounded(double seconds) {
    return std::round(seconds * 1000.0) / 1000.0;
}

}  // namespace

const char* SetOffByName(SetOffBy by) {
    switch (by) {
        case SetOffBy::Boss:
            return "boss";
        case SetOffBy::Bullet:
            return "bullet";
        case SetOffBy::Blast:
            return "blast";
        case SetOffBy::Booster:
            return "booster";
        case SetOffBy::Enemy:
            return "enemy";
    }
    // Reached only by a value outside the enumerators; the switch has no default case.
    return "";
}

// The record is looked up once and kept, so the destructor restores the same record that was
// changed here. Without an engine the pointer is null and the whole scope does nothing.
WorldRecord::Cause::Cause(SetOffBy by) : record_(WorldRecord::Current()) {
    if (!record_) return;
    // Keeping the outer cause is what makes scopes nest: a Blast scope opened inside a Bullet
    // scope gives Bullet, Blast, Bullet again, and then no cause.
    previous_ = record_->cause_;
    record_->cause_ = by;
}

WorldRecord::Cause::~Cause() {
    if (record_) record_->cause_ = previous_;
}

WorldRecord::WorldRecord(engine::Engine& engine) : engine_(engine) {
    // A newly activated scene restarts the clock and has no level yet. Clearing the scene pointer
    // makes Playing() return null, so nothing is noted until LevelSpawned runs.
    engine.OnSceneActivated([this](engine::Scene&) {
        sceneActivatedAt_ = engine_.time().time;
        levelScene_ = nullptr;
    });
    engine.OnPhase(engine::FramePhase::Navigation, [this] { SampleEnemies(); });
}

WorldRecord* WorldRecord::Current() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    return engine ? &engine->System<WorldRecord>() : nullptr;
}

// Seconds since the scene of the latest level was activated: with activation at 12.0 and engine
// time at 15.5 it gives 3.5.
double WorldRecord::Now() const {
    return engine_.time().time - (levels_.empty() ? sceneActivatedAt_ : levels_.back().loadedAt);
}

// The newest level may be changed only while the scene it was spawned into is still the active
// one. Finished levels stay in the list for the report but take no more notes.
WorldRecord::Level* WorldRecord::Playing() {
    if (!levelScene_ || levelScene_ != &engine_.activeScene() || levels_.empty()) return nullptr;
    return &levels_.back();
}

void WorldRecord::LevelSpawned(int levelIndex, const std::string& map,
                               const std::vector<engine::SceneObject*>& roots) {
    Level& level = levels_.emplace_back();
    level.level = levelIndex;
    level.map = map;
    // Times count from the scene's activation, not from this call, so any delay before spawning is
    // part of them.
    level.loadedAt = sceneActivatedAt_;
    levelScene_ = &engine_.activeScene();
    for (engine::SceneObject* root : roots) {
        if (!root) continue;
        for (engine::Component* component : root->GetComponentsInChildren<engine::Component>(true)) {
            const std::string& type = component->TypeName();
            if (IsSetOffType(type)) {
                // The name and type are stored as text because the report needs them after the
                // component is gone. The two empty values mean not set off yet.
                level.objects.push_back({component->object().name(), type, engine::Ref(component), {}, {}});
            } else if (type == kEnemyType) {
                engine::SceneObject& enemy = component->object();
                // The spawn position is the first reference point, so the first sample measures
                // movement from there.
                level.enemies.push_back({enemy.name(), engine::Ref(&enemy), 0, enemy.transform().position()});
            }
        }
    }
}

void WorldRecord::GameReady() {
    if (Level* level = Playing(); level && !level->gameReadyAt) level->gameReadyAt = Now();
}

// Does nothing outside a level or for a component that LevelSpawned did not list.
void WorldRecord::SetOff(engine::Component& component, std::optional<SetOffBy> by) {
    Level* level = Playing();
    if (!level) return;
    for (Object& entry : level->objects) {
        if (entry.component.get() != &component) continue;
        // Later calls for the same object change neither its time nor its cause.
        if (!entry.setOffAt) {
            entry.setOffAt = Now();
            // An explicit cause wins over the surrounding Cause scope. With neither, the field
            // stays empty and is reported as null.
            entry.by = by ? by : cause_;
        }
        return;
    }
}

void WorldRecord::PieceBroken(engine::Component& piece) {
    Level* level = Playing();
    if (!level) return;
    for (const engine::Ref<engine::Component>& broken : level->brokenPieces)
        if (broken.get() == &piece) return;
    // The list and the count by type grow together, after the duplicate test, so the type counts
    // add up to piecesBroken().
    level->brokenPieces.emplace_back(&piece);
    ++level->piecesByType[piece.TypeName()];
}

// Distance over the ground, so a fall or a bounce in place does not count as walking.
void WorldRecord::SampleEnemies() {
    Level* level = Playing();
    if (!level) return;
    for (Enemy& enemy : level->enemies) {
        engine::SceneObject* object = enemy.object.get();
        // A destroyed enemy keeps the distance it had covered and is still reported.
        if (!object) continue;
        const engine::Vec3 now = object->transform().position();
        if (object->activeInHierarchy())
            enemy.walked += std::hypot(now.x - enemy.last.x, now.z - enemy.last.z);
        // Updated for inactive enemies too, so a move made while switched off does not count as
        // one long step after reactivation. An active move from (0, 0, 0) to (3, 5, 4) adds 5, as
        // the height is left out.
        enemy.last = now;
    }
}

// Lists the levels in the order they were spawned. Times and causes that were never set are
// written as null, so every entry has the same keys.
engine::OrderedJson WorldRecord::ToJson() const {
    engine::OrderedJson world = engine::OrderedJson::array();
    for (const Level& level : levels_) {
        engine::OrderedJson entry;
        entry["level"] = level.level;
        entry["map"] = level.map;
        entry["gameReadyAt"] = level.gameReadyAt ? engine::OrderedJson(Rounded(*level.gameReadyAt)) : nullptr;
        engine::OrderedJson objects = engine::OrderedJson::array();
        for (const Object& object : level.objects) {
            objects.push_back(
                {{"name", object.name},
                 {"type", object.type},
                 {"setOffAt", object.setOffAt ? engine::OrderedJson(Rounded(*object.setOffAt)) : nullptr},
                 {"by", object.by ? engine::OrderedJson(SetOffByName(*object.by)) : nullptr}});
        }
        entry["objects"] = std::move(objects);
        entry["piecesBroken"] = level.piecesBroken();
        entry["pieces"] = level.piecesByType;
        engine::OrderedJson enemies = engine::OrderedJson::array();
        for (const Enemy& enemy : level.enemies)
            enemies.push_back({{"name", enemy.name}, {"walked", Rounded(enemy.walked)}});
        entry["enemies"] = std::move(enemies);
        world.push_back(std::move(entry));
    }
    return world;
}

}  // namespace game
