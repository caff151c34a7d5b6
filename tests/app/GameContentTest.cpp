// The game's own content: every scene, template and data asset loads, and a bad number or a missing
// reference in it is refused naming the file and the JSON path where the fault is.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/GameHarness.h"
#include "support/Process.h"

using testing::HasSubstr;

namespace {

// Loads the game's content as it stands, then damages a copy one value at a time and checks that
// the fault is reported where it lies. The second part is driven by a table: a Mutation row names
// a file, a place in it and a new value, and the test copies the content tree into its own folder,
// edits that one file and loads a scene from the copy. A row is judged twice, by the ContentError
// caught in this process and by the output of the real executable. The edited file must be on disk
// before the harness is built on the copy.
const std::filesystem::path kContent = GAME_CONTENT_DIR;

// Content names of the files under one folder: "bullets/default" for templates/bullets/default.json.
std::vector<std::string> NamesUnder(const char* folder) {
    // The path is taken relative to the folder and loses its extension, and generic_string() keeps
    // forward slashes on every platform, which is the form content names have.
    std::vector<std::string> names;
    const std::filesystem::path root = kContent / folder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(
                std::filesystem::relative(entry.path(), root).replace_extension().generic_string());
    // Directory iteration has no defined order; sorting makes failures appear in the same sequence
    // on each machine.
    std::sort(names.begin(), names.end());
    return names;
}

// The EXPECT_ checks let the loops run on after a failure, so one run lists every broken file and
// not just the first. The name streamed after each check is what tells them apart.
TEST(GameContent, EverySceneTemplateAndDataAssetLoads) {
    // Declared before the harness and so destroyed after it: the process folder is still there
    // while the engine shuts down.
    test::GameProcess process;
    test::Harness harness(test::GameOptions());
    engine::Content& content = harness.engine().content();
    for (const std::string& name : NamesUnder("templates"))
        EXPECT_NO_THROW(content.LoadTemplate(name)) << name;
    for (const std::string& name : NamesUnder("data")) EXPECT_NO_THROW(content.LoadAsset(name)) << name;
    for (const std::string& name : NamesUnder("scenes")) {
        EXPECT_NO_THROW(harness.LoadScene(name)) << name;
        // A scene has to pass both checks: the load throws nothing, and the engine holds no fatal
        // error afterwards.
        EXPECT_FALSE(harness.engine().fatalError()) << name;
    }
}

// One row is one fault. The file that is damaged and the scene that is loaded are often different:
// bossHealthZero edits data/bosses/brute_data.json and expects the fault to surface when the play
// scene loads.
struct Mutation {
    const char* name;
    const char* file;     // under content/
    const char* pointer;  // JSON pointer to the value to replace
    const char* value;    // JSON; kErase drops the value, kDeep puts an array nested far too deep
    const char* scene;    // loaded to meet the fault
    // Need not be the same place as the pointer. bossSpawnFarOut replaces the whole bossSpawnPos
    // array but expects the report at element [1], and bossWithoutItsHealth removes component 5
    // but expects it at components[3].fields, the component that misses it.
    const char* path;     // expected JSON path in `file`
    const char* message;  // part of the expected message
};

// Scene rows name their top-level object ("objects/@GameManager/...", "objects[@GameManager]...") so
// that they keep pointing at it when objects are added before it.
std::string ResolveObjectNames(const engine::Json& scene, std::string text) {
    // Text without an '@' comes back unchanged and the document is not looked into, so rows for
    // templates and data assets, which need no "objects" list, can pass through here too.
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at)) {
        std::size_t end = at + 1;
        // The name runs up to the first character that is not a letter, digit or underscore, so it
        // ends at the '/' of a pointer and at the ']' of a path alike. The cast is needed because
        // isalnum is undefined for negative char values.
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
            ++end;
        const std::string name = text.substr(at + 1, end - at - 1);
        std::size_t index = 0;
        // Only top-level objects are searched, and of two with the same name the first is taken.
        // An object without a name reads as "" and is passed over.
        const engine::Json& objects = scene.at("objects");
        while (index < objects.size() && objects[index].value("name", "") != name) ++index;
        // An ASSERT_ cannot stand in a function that returns a value, so a name that is not found
        // marks the test as failed and the function carries on.
        EXPECT_LT(index, objects.size()) << "no top-level object '" << name << "'";
        // The '@' goes together with the name. If GameManager is the third object,
        // "/objects/@GameManager/components/0" becomes "/objects/2/components/0" and
        // "objects[@GameManager]" becomes "objects[2]". The search then goes on from the same
        // position, now the start of the number.
        text.replace(at, end - at, std::to_string(index));
    }
    return text;
}

// Null is told apart by comparing pointers, so it cannot be confused with a row that puts the JSON
// value null, which would be the text "null".
constexpr const char* kErase = nullptr;
// The inner quotes are part of the text. That makes it a valid JSON string, which can be parsed,
// stored in the document and dumped like any other value until WithDeepArray swaps it for the real
// nesting.
constexpr const char* kDeep = R"("@deep@")";

// Written as text: the document itself could not be held, printed or freed without running out of stack.
std::string WithDeepArray(std::string text) {
    // The marker, quotes included, gives way to 300000 opening and 300000 closing brackets:
    // well-formed JSON, far beyond the 512 levels that the two deep rows expect to see named. Text
    // without the marker is returned as it came.
    constexpr std::size_t kDepth = 300000;
    const std::size_t at = text.find(kDeep);
    if (at != std::string::npos)
        text.replace(at, std::string_view(kDeep).size(), std::string(kDepth, '[') + std::string(kDepth, ']'));
    return text;
}

class GameContentErrors : public testing::TestWithParam<Mutation> {
protected:
    // A member of the fixture, so it is built before the test body and outlives the harness made
    // inside it. Each row gets a fixture, and with it a process object, of its own.
    test::GameProcess process;
};

TEST_P(GameContentErrors, NameTheFileAndTheFieldPath) {
    const Mutation& row = GetParam();
    const std::filesystem::path root = process.root() / "content";
    // The whole tree is copied, not just the damaged file, because the scene still has to find
    // everything else it refers to. The edit then touches only the copy.
    std::filesystem::copy(kContent, root, std::filesystem::copy_options::recursive);
    engine::Json json;
    std::ifstream(root / row.file) >> json;
    // Resolved while the document is intact: the object that a row is about to remove can be found
    // by name only now.
    const std::string pointer = ResolveObjectNames(json, row.pointer);
    const engine::Json::json_pointer at(pointer);
    // Erasing has to go through the container that holds the value. Replacing goes through the
    // full pointer, which can also add: "/children/-" appends to the array, so the new bench is
    // reported as children[3] after the three that are there.
    engine::Json& parent = json[at.parent_pointer()];
    // The last token of a pointer is text. In an array it is an index and has to become a number,
    // as in "/components/5"; in an object it is the key itself, as in "/fields/maxHP".
    if (row.value == kErase && parent.is_array())
        parent.erase(std::stoul(at.back()));
    else if (row.value == kErase)
        parent.erase(at.back());
    else
        json[at] = engine::Json::parse(row.value);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // anything loads it. The deep array is put in after the dump, when the document is plain text.
    std::ofstream(root / row.file) << WithDeepArray(json.dump(2));

    test::Harness harness(test::GameOptions(root));
    try {
        harness.LoadScene(row.scene);
        // Reached only if nothing was thrown. It records the failure without leaving the test, so
        // the executable is still tried on the same copy.
        ADD_FAILURE() << "loaded without error";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(std::filesystem::path(e.file()), root / row.file) << e.what();
        // Names are resolved against the damaged document, since that is the one that was loaded
        // and the indexes in the error count its objects.
        EXPECT_EQ(e.path(), ResolveObjectNames(json, row.path)) << e.what();
        EXPECT_THAT(e.what(), HasSubstr(row.message));
    }

    // The game itself refuses it the same way: one line naming the file and the path, exit code 1.
    const test::ProcessResult run =
        test::RunProcess(GAME_EXECUTABLE, {"--headless", "--content", root.string(), "--scene", row.scene,
                                           "--data-dir", (process.root() / "exe").string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::string where = (root / row.file).string() + ": " + ResolveObjectNames(json, row.path);
    const std::size_t line = run.output.find(where);
    // Has to stop the test here: substr with npos as its start would throw and hide the output
    // that explains the failure.
    ASSERT_NE(line, std::string::npos) << run.output;
    // Cuts out the one line that begins with the file and the path, so the message must stand on
    // that same line. Without a final newline the length becomes very large and substr stops at
    // the end of the output.
    const std::string errorLine = run.output.substr(line, run.output.find('\n', line) - line);
    EXPECT_THAT(errorLine, HasSubstr(row.message)) << run.output;
}

constexpr const char* kPlay = "Main Play Scene";

// The name of a row becomes part of the test name, so it must be unique and made of letters,
// digits and underscores only. The Missing rows differ from the Zero and Negative ones: with the
// field erased the built-in value applies, and the row expects that value to be refused as well.
// Numbers such as 1e300 and 10000000000 test that a value fits its field, before any question of a
// sensible range.
INSTANTIATE_TEST_SUITE_P(
    Rows, GameContentErrors,
    testing::Values(
        Mutation{"bossHealthOverflow", "data/bosses/brute_data.json", "/fields/maxHP", "1e300", kPlay,
                 "fields.maxHP", "does not fit"},
        Mutation{"bossHealthZero", "data/bosses/brute_data.json", "/fields/maxHP", "0", kPlay, "fields.maxHP",
                 "must be above 0"},
        Mutation{"bossHealthNegative", "data/bosses/brute_data.json", "/fields/maxHP", "-5", kPlay,
                 "fields.maxHP", "must be above 0"},
        Mutation{"slowMotionPercent", "data/bosses/brute_data.json",
                 "/fields/slowTime_ThrowObject_Percentage", "250", kPlay,
                 "fields.slowTime_ThrowObject_Percentage", "above 0 and at most 100"},
        Mutation{"fireRateZero", "data/guns/gun1.json", "/fields/fireRate", "0", kPlay, "fields.fireRate",
                 "must be above 0"},
        Mutation{"fireRateNegative", "data/guns/gun3.json", "/fields/fireRate", "-1", kPlay,
                 "fields.fireRate", "must be above 0"},
        Mutation{"bulletsPerTapNegative", "data/guns/gun1.json", "/fields/bulletPerTap", "-3", kPlay,
                 "fields.bulletPerTap", "from 1 to 64"},
        Mutation{"bulletsPerTapHuge", "data/guns/gun2.json", "/fields/bulletPerTap", "1000000", kPlay,
                 "fields.bulletPerTap", "from 1 to 64"},
        Mutation{"gunDamageOverflow", "data/guns/gun8.json", "/fields/damage", "10000000000", kPlay,
                 "fields.damage", "does not fit"},
        Mutation{"bossSpawnFarOut", "data/levels/level_1.json", "/fields/bossSpawnPos", "[0, 1e38, 0]", kPlay,
                 "fields.bossSpawnPos[1]", "out of range"},
        Mutation{"bossScaleZero", "data/levels/level_4.json", "/fields/bossScale", "0", kPlay,
                 "fields.bossScale", "must be at least 1"},
        Mutation{"boosterDamageNegative", "data/boosters/booster_data.json", "/fields/boosterTotalDamage/2",
                 "-3000", kPlay, "fields.boosterTotalDamage[2]", "must be at least 0"},
        Mutation{"negativeMass", "templates/throwables/car.json", "/components/2/fields/mass", "-1", kPlay,
                 "components[2].fields.mass", "must be above 0"},
        Mutation{"mapFarOut", "templates/maps/city_block.json", "/position", "[1e38, 0, 0]", kPlay,
                 "position[0]", "out of range"},
        Mutation{"poolSizeNegative", "scenes/Main Play Scene.json",
                 "/objects/@ObjectPoolingManager/components/0/fields/_poolSize/0", "-1", kPlay,
                 "objects[@ObjectPoolingManager].components[0].fields._poolSize[0]",
                 "must be from 0 to 10000"},
        Mutation{"missingBossTemplate", "data/levels/level_1.json", "/fields/boss_Template",
                 R"({"template": "bosses/none"})", kPlay, "fields.boss_Template",
                 "template 'bosses/none' not found"},
        Mutation{"missingLevelAsset", "scenes/Main Play Scene.json",
                 "/objects/@LevelSpawnController/components/0/fields/allLevelInfo/0",
                 R"({"asset": "levels/none"})", kPlay,
                 "objects[@LevelSpawnController].components[0].fields.allLevelInfo[0]",
                 "data asset 'levels/none' not found"},
        Mutation{"emptyPlayScene", "scenes/Main Play Scene.json", "/objects", "[]", kPlay, "objects",
                 "the scene has no objects"},
        Mutation{"playSceneWithoutItsManagers", "scenes/Main Play Scene.json", "/objects",
                 R"([{"name": "Lonely"}])", kPlay, "objects", "no object carries a GameManager"},
        Mutation{"templateInsideItself", "templates/props/bench.json", "/children/-",
                 R"({"template": "props/bench"})", kPlay, "children[3].template",
                 "template 'props/bench' contains itself"},
        Mutation{"deepSceneSettings", "scenes/Main Play Scene.json", "/settings/render/deep", kDeep, kPlay,
                 "", "nested deeper than 512 levels"},
        Mutation{"deepAssetField", "data/guns/gun1.json", "/fields/spread", kDeep, kPlay, "",
                 "nested deeper than 512 levels"},
        Mutation{"poolSizeHuge", "scenes/Main Play Scene.json",
                 "/objects/@ObjectPoolingManager/components/0/fields/_poolSize/0", "1e9", kPlay,
                 "objects[@ObjectPoolingManager].components[0].fields._poolSize[0]", "from 0 to 10000"},
        Mutation{"poolWithoutTemplates", "scenes/Main Play Scene.json",
                 "/objects/@ObjectPoolingManager/components/0/fields/_templates", "[]", kPlay,
                 "objects[@ObjectPoolingManager].components[0].fields._templates", "has no templates"},
        Mutation{"bossHealthMissing", "data/bosses/brute_data.json", "/fields/maxHP", kErase, kPlay,
                 "fields.maxHP", "missing, and its built-in value does not do: must be above 0"},
        Mutation{"fireRateMissing", "data/guns/gun1.json", "/fields/fireRate", kErase, kPlay,
                 "fields.fireRate", "missing"},
        Mutation{"bulletsPerTapMissing", "data/guns/gun2.json", "/fields/bulletPerTap", kErase, kPlay,
                 "fields.bulletPerTap", "must be from 1 to 64"},
        Mutation{"bossMoveSpeedMissing", "data/bosses/brute_data.json", "/fields/moveSpeed", kErase, kPlay,
                 "fields.moveSpeed", "must be above 0"},
        Mutation{"bossWithoutItsHealth", "templates/bosses/brute.json", "/components/5", kErase, kPlay,
                 "components[3].fields", "a boss needs a BossHealth"},
        Mutation{"cameraFieldOfViewNegative", "scenes/Menu Scene.json",
                 "/objects/1/components/0/fields/fieldOfView", "-30", "Menu Scene",
                 "objects[1].components[0].fields.fieldOfView", "must be above 0 and at most 179"},
        Mutation{"particlesNegative", "templates/effects/critical_hit.json",
                 "/components/1/fields/maxParticles", "-1", kPlay, "components[1].fields.maxParticles",
                 "from 0 to 100000"},
        Mutation{"burstHuge", "templates/world_objects/explosive_trap.json",
                 "/children/1/components/0/fields/bursts/0/count", "1000000000", kPlay,
                 "children[1].components[0].fields.bursts[0].count", "from 0 to 100000"},
        Mutation{"fontSizeNegative", "templates/ui/hud.json",
                 "/children/0/children/0/children/0/components/1/fields/fontSize", "-12", kPlay,
                 "children[0].children[0].children[0].components[1].fields.fontSize", "above 0"},
        Mutation{"fogStartBeyondItsEnd", "data/levels/level_1.json", "/fields/fogStart", "400", kPlay,
                 "fields.fogStart", "beyond its end"},
        Mutation{"sceneFogStartBeyondItsEnd", "scenes/Main Play Scene.json", "/settings/render/fog",
                 R"({"enabled": true, "start": 400, "end": 282})", kPlay, "settings.render.fog.start",
                 "starts beyond its end"},
        Mutation{"menuWithoutItsSaveObject", "scenes/Menu Scene.json", "/objects/@SaveAndLoad", kErase,
                 "Menu Scene", "objects", "no object carries a SaveAndLoad"},
        Mutation{"menuWithoutItsHub", "scenes/Menu Scene.json", "/objects", R"([{"name": "Lonely"}])",
                 "Menu Scene", "objects", "no object carries a MenuSceneManager"}),
    [](const testing::TestParamInfo<Mutation>& info) { return std::string(info.param.name); });

}  // namespace
