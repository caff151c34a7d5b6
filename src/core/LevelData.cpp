// Level data assets: fields and content checks.
#include "core/LevelData.h"

#include <string>

namespace game {

// Lists the serialized fields of the two level assets and checks what a single field's range can't
// express. Fields carries the limits for one value, while Validate covers missing templates and
// values that must agree with each other.
void LevelInfoSO::Fields(engine::FieldVisitor& v) {
    v("map_Template", map_Template);
    v("boss_Template", boss_Template);
    v("bossScale", bossScale, engine::AtLeast(1));
    v("bossSpawnPos", bossSpawnPos, engine::InWorld());
    v("spawnDecorative", spawnDecorative);
    v("skyBoxMaterial", skyBoxMaterial);
    v("lightColor", lightColor);
    v("useFog", useFog);
    v("fogColor", fogColor);
    v("fogStart", fogStart, engine::AtLeast(0));
    v("fogEnd", fogEnd, engine::AtLeast(0));
}

void LevelInfoSO::Validate(const engine::ContentCheck& check) const {
    if (!map_Template) check.Fail("map_Template", "every level needs a map template");
    if (!boss_Template) check.Fail("boss_Template", "every level needs a boss template");
    if (bossScale <= 0) check.Fail("bossScale", "must be above 0, got " + std::to_string(bossScale));
    // The distances are compared only when the level uses fog, because ApplyEnvironment ignores
    // them otherwise. Equal start and end pass.
    if (useFog && fogStart > fogEnd)
        check.Fail("fogStart", "the fog starts at " + std::to_string(fogStart) + ", beyond its end at " +
                                   std::to_string(fogEnd));
}

void DecorativeObjectDataSO::Fields(engine::FieldVisitor& v) {
    v("obj", obj);
    v("position", position, engine::InWorld());
    v("rotation", rotation);
    v("scale", scale);
}

void DecorativeObjectDataSO::Validate(const engine::ContentCheck& check) const {
    // The length of obj is the reference because SpawnDecorativeObejcts loops over it and indexes
    // the other three lists without a bounds check. With 3 objects and 2 positions, position is
    // reported.
    const std::size_t n = obj.size();
    auto same = [&](const char* field, std::size_t size) {
        if (size != n)
            check.Fail(field, "has " + std::to_string(size) + " entries but obj has " + std::to_string(n));
    };
    same("position", position.size());
    same("rotation", rotation.size());
    same("scale", scale.size());
}

}  // namespace game
