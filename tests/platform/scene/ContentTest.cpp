// Content loading: every field kind, references, bindings, shared assets and copies of live objects.
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/math/Math.h"
#include "support/Harness.h"
#include "support/TestComponents.h"

using engine::SceneObject;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Every test gets a freshly loaded "Fields" scene, so changes made to the holder or its fields in
// one test do not reach the next.
class Content : public testing::Test {
protected:
    Content() : harness({.registerTypes = test::RegisterTestTypes}) {
        // The journal is shared between tests, so entries left by an earlier one are dropped
        // before loading. The second clear below drops whatever loading itself wrote, which lets
        // tests compare the whole journal exactly.
        test::Journal().clear();
        harness.LoadScene("Fields");
        holder = harness.Find("Holder");
        fields = holder->GetComponent<test::EveryField>();
        test::Journal().clear();
    }
    test::Harness harness;
    // Both pointers refer to objects in the scene held by the harness, so they are usable only
    // while that scene is loaded.
    SceneObject* holder = nullptr;
    test::EveryField* fields = nullptr;
};

TEST_F(Content, LoadsEveryFieldKind) {
    EXPECT_TRUE(fields->flag);
    EXPECT_EQ(fields->count, 7);
    EXPECT_FLOAT_EQ(fields->ratio, 0.5f);
    EXPECT_EQ(fields->text, "hello");
    EXPECT_EQ(fields->offset, engine::Vec3(1, 0, -1));
    // The alpha is 128 of 255, about 0.502, which is not the same as 0.5, so the exact comparison
    // needs the fraction written out.
    EXPECT_EQ(fields->tint, (engine::Color{1, 0, 0, 128.0f / 255.0f}));
    EXPECT_EQ(fields->mode, test::Mode::Run);
    EXPECT_THAT(fields->weights, ElementsAre(0.25f, 0.75f));
    EXPECT_EQ(fields->stats.health, 10);
    EXPECT_FLOAT_EQ(fields->stats.speed, 2.5f);
    ASSERT_EQ(fields->waves.size(), 2u);
    EXPECT_EQ(fields->waves[1].health, 2);
    EXPECT_EQ(holder->tag(), "Boss");
    EXPECT_EQ(holder->layer(), 12);
    // The angle between the rotations is compared instead of their components, because a
    // quaternion and its negation describe the same rotation and conversion from Euler angles
    // rounds.
    EXPECT_NEAR(engine::Angle(holder->transform().rotation(), engine::Euler(0, 90, 0)), 0.0f, 1e-3f);
}

TEST_F(Content, ReferencesResolveToObjectsAndComponentsOfTheSameFile) {
    // These compare addresses: a reference has to lead to the very object in the scene, not to an
    // equal one.
    EXPECT_EQ(fields->target.get(), harness.Find("Child"));
    EXPECT_EQ(fields->recorder.get(), harness.Find("Outside")->GetComponent<test::HookRecorder>());
    EXPECT_EQ(fields->spawn.path(), "shot");
    EXPECT_FLOAT_EQ(fields->tuning->power, 12.5f);
}

TEST_F(Content, DataAssetsAreSharedByPath) {
    auto again = harness.engine().content().LoadAsset("tuning");
    // Pointer equality is the point here: loading the path again must return the object the field
    // already holds, not a second one with the same contents.
    EXPECT_EQ(again.get(), fields->tuning.get());
}

TEST_F(Content, ContentEventsCallBoundMethodsWithFixedOrRaisedArguments) {
    int codeCalls = 0;
    fields->onFire.AddListener(nullptr, [&] { ++codeCalls; });
    fields->onFire.Invoke();
    fields->onValue.Invoke(3.0f);
    // Ping was logged under the old label and Scale under the new one, so the label changed after
    // Ping ran and before Scale did. The order in which bindings run is therefore visible in this
    // result. The 3 is the value passed to Invoke.
    EXPECT_THAT(test::Journal(), ElementsAre("outside.Ping", "renamed.Scale 3"));
    EXPECT_EQ(codeCalls, 1);
    fields->onFire.RemoveAllListeners();  // code listeners only
    // The code listener is gone, so codeCalls stays at 1, but the binding from content still runs
    // and logs Ping, now under the changed label.
    fields->onFire.Invoke();
    EXPECT_EQ(codeCalls, 1);
    EXPECT_EQ(test::Journal().back(), "renamed.Ping");
}

TEST_F(Content, InstantiateOfALiveObjectRemapsInsideReferencesAndKeepsOutsideOnes) {
    // The scene file gives 7 for this field, so finding 99 in the copy shows that it was taken
    // from the live object and not loaded again.
    fields->count = 99;  // state set at run time is copied too
    SceneObject* copy = harness.engine().Instantiate(*holder, engine::Vec3(0, 0, 10));
    auto* copied = copy->GetComponent<test::EveryField>();
    ASSERT_NE(copied, fields);
    EXPECT_EQ(copied->count, 99);
    // The original's target is its own child. The copy must point at the copied child, or changing
    // one object would act on the other's parts.
    EXPECT_EQ(copied->target.get(), &copy->transform().GetChild(0)->object());
    EXPECT_EQ(copied->recorder.get(), fields->recorder.get());  // outside the copied tree: unchanged
    EXPECT_EQ(copied->tuning.get(), fields->tuning.get());
    EXPECT_EQ(copy->transform().position(), engine::Vec3(0, 0, 10));
    // The child keeps its offset of (0, 1, 0) from its parent, so moving the copy to (0, 0, 10)
    // puts the child at (0, 1, 10).
    EXPECT_EQ(copy->transform().GetChild(0)->position(), engine::Vec3(0, 1, 10));
    test::Journal().clear();
    copied->onFire.Invoke();  // its bindings still reach the outside object
    EXPECT_THAT(test::Journal(), ElementsAre("outside.Ping"));
}

TEST_F(Content, CopiesOfLiveObjectsKeepRunTimeValuesThatContentMayNotHold) {
    fields->count = 500;  // content allows 0 to 100
    // Twice the bound lies outside it on purpose: the limits checked when content is loaded must
    // not be applied when a live object is copied.
    holder->transform().SetPosition(engine::Vec3(0, 2 * engine::kWorldBound, 0));
    SceneObject* copy = harness.engine().Instantiate(*holder);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<test::EveryField>()->count, 500);
    EXPECT_EQ(copy->transform().position().y, 2 * engine::kWorldBound);
    // Dumping the fields must also give the value as it stands, neither clamped to 100 nor
    // refused.
    EXPECT_EQ(engine::DumpFields(*fields, {})["count"], 500);
}

TEST_F(Content, TemplateCopiesPointAtTheirOwnParts) {
    SceneObject* a = harness.engine().Instantiate(fields->spawn, engine::Vec3(1, 0, 0));
    SceneObject* b = harness.engine().Instantiate(fields->spawn);
    // In each copy the tip's target is the tip itself. If references were resolved once for the
    // template instead of once per copy, both tips would point at the same object.
    auto* tipA = a->transform().GetChild(0)->object().GetComponent<test::EveryField>();
    auto* tipB = b->transform().GetChild(0)->object().GetComponent<test::EveryField>();
    EXPECT_EQ(tipA->target.get(), &tipA->object());
    EXPECT_EQ(tipB->target.get(), &tipB->object());
    EXPECT_EQ(b->transform().position(), engine::Vec3(5, 5, 5));  // no pose given: the template's own
}

// ---- errors

struct BadContent {
    // Used both for the temporary folder and as the suffix of the generated test name, so it has
    // to be unique in the list and made of letters, digits or underscores, as GoogleTest requires.
    const char* name;
    const char* sceneJson;
    // Matched as a part of the error text, so a case can leave out the file name or the start of
    // the path.
    const char* expected;
};

// A content folder of its own holding scenes/Bad.json, beside a broken template.
std::filesystem::path BadContentFolder(const std::string& name, const std::string& sceneJson) {
    const auto root = std::filesystem::temp_directory_path() / ("content-errors-" + name);
    // A run that was cut short may have left this folder behind, and its old files would mix with
    // the new ones.
    std::filesystem::remove_all(root);
    // The folders must exist before the files are written: an ofstream does not create directories
    // and would fail without throwing.
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "templates");
    // Only "Boss" is declared, which is what makes the tag "Villain" an error below. Each stream
    // here is a temporary, closed at the end of its statement, so the files are complete before a
    // harness reads them.
    std::ofstream(root / "project.json") << R"({"tags": ["Boss"]})";
    std::ofstream(root / "scenes" / "Bad.json") << sceneJson;
    // This file is present in every case's folder, including those that expect an error in
    // Bad.json, so a broken template may be reported only when something refers to it.
    std::ofstream(root / "templates" / "broken.json") << R"({"components": [{"type": "Nope"}]})";
    // Templates inside themselves: directly, and through another.
    std::ofstream(root / "templates" / "nest.json")
        << R"({"children": [{"name": "A"}, {"template": "nest"}]})";
    // These two form a loop: loading ping needs pong, which needs ping again. The error is
    // expected to spell out that chain.
    std::ofstream(root / "templates" / "ping.json") << R"({"children": [{"template": "pong"}]})";
    std::ofstream(root / "templates" / "pong.json") << R"({"children": [{"template": "ping"}]})";
    return root;
}

class ContentErrors : public testing::TestWithParam<BadContent> {};

// The harness is built outside the try block, so only an error thrown by LoadScene counts as the
// expected one.
TEST_P(ContentErrors, NameTheFileAndThePath) {
    const BadContent& bad = GetParam();
    const auto root = BadContentFolder(bad.name, bad.sceneJson);
    test::Harness harness({.contentRoot = root, .registerTypes = test::RegisterTestTypes});
    try {
        harness.LoadScene("Bad");
        // This records a failure without leaving the test, so the folder is still removed at the
        // end.
        ADD_FAILURE() << "loaded without error";
    } catch (const engine::ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr(bad.expected));
    }
    std::filesystem::remove_all(root);
}

// Indexes in the expected paths count from 0: in nest.json the child "A" is children[0], so the
// template that contains itself is children[1]. Errors inside a template name the template's file,
// not the scene's. In "componentRef" the object "p" does exist but carries no component of the
// type the field holds, and in "methodArg" the method exists but the binding gives no argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentErrors,
    testing::Values(
        BadContent{"malformed", R"({"objects": [ {"name": )", "Bad.json: malformed JSON"},
        BadContent{"type", R"({"objects": [{"components": [{"type": "Nope"}]}]})",
                   "Bad.json: objects[0].components[0].type: unknown component type 'Nope'"},
        BadContent{"field", R"({"objects": [{"components": [{"type": "Passive", "fields": {"valu": 1}}]}]})",
                   "objects[0].components[0].fields: unknown field 'valu'"},
        BadContent{"fieldType",
                   R"({"objects": [{"components": [{"type": "Passive", "fields": {"value": "x"}}]}]})",
                   "objects[0].components[0].fields.value: expected a whole number"},
        BadContent{
            "reference",
            R"({"objects": [{"components": [{"type": "EveryField", "fields": {"target": {"ref": "ghost"}}}]}]})",
            "fields.target: unknown reference 'ghost'"},
        BadContent{
            "componentRef",
            R"({"objects": [{"id": "p", "components": [{"type": "EveryField", "fields": {"recorder": {"ref": "p"}}}]}]})",
            "has no component of the expected type"},
        BadContent{"brokenTemplate", R"({"objects": [{"template": "broken"}]})",
                   "broken.json: components[0].type: unknown component type 'Nope'"},
        BadContent{"escape", R"({"objects": [{"template": "../scenes/Bad"}]})", "bad template name"},
        BadContent{
            "method",
            R"({"objects": [{"id": "p", "components": [{"type": "HookRecorder"}, {"type": "EveryField", "fields": {"onFire": [{"target": {"ref": "p"}, "method": "Pong"}]}}]}]})",
            "no component with a bound method 'Pong'"},
        BadContent{
            "methodArg",
            R"({"objects": [{"id": "p", "components": [{"type": "HookRecorder"}, {"type": "EveryField", "fields": {"onFire": [{"target": {"ref": "p"}, "method": "SetLabel"}]}}]}]})",
            "method 'SetLabel' takes a string argument"},
        BadContent{"tag", R"({"objects": [{"tag": "Villain"}]})",
                   "objects[0].tag: tag 'Villain' is not declared"},
        BadContent{"duplicateId", R"({"objects": [{"id": "x"}, {"id": "x"}]})", "duplicate id 'x'"},
        BadContent{"templateInsideItself", R"({"objects": [{"template": "nest"}]})",
                   "nest.json: children[1].template: template 'nest' contains itself"},
        BadContent{"templatesInsideEachOther", R"({"objects": [{"name": "A"}, {"template": "ping"}]})",
                   "template 'ping' contains itself: 'ping' > 'pong' > 'ping'"},
        BadContent{
            "templateFieldInsideItself",
            R"({"objects": [{"components": [{"type": "EveryField", "fields": {"spawn": {"template": "pong"}}}]}]})",
            "template 'pong' contains itself"}),
    [](const testing::TestParamInfo<BadContent>& info) { return std::string(info.param.name); });

// ---- numbers that do not fit, values out of their range, references to missing files

struct BadValue {
    const char* name;
    // Owns its text, unlike the other members, because WithFields returns a temporary string that
    // a plain pointer would outlive.
    std::string sceneJson;
    // Compared for equality, so an error reported one level too high, such as "offset" instead of
    // "offset[1]", fails the case.
    const char* path;     // expected JSON path inside Bad.json
    const char* message;  // part of the expected message
};

// Wraps the text of one JSON object as the fields of a single EveryField component. The text goes
// in unescaped, so the caller must pass valid JSON. Passing {"count": -3} gives a scene whose bad
// value sits at objects[0].components[0].fields.count, the prefix most cases expect.
std::string WithFields(const char* fields) {
    return std::string(R"({"objects": [{"components": [{"type": "EveryField", "fields": )") + fields +
           "}]}]}";
}

class ContentValueErrors : public testing::TestWithParam<BadValue> {};

TEST_P(ContentValueErrors, NameTheFileAndTheFieldPath) {
    const BadValue& bad = GetParam();
    // The prefix keeps these folders apart from those of ContentErrors, even if both lists use the
    // same case name.
    const auto root = BadContentFolder(std::string("values-") + bad.name, bad.sceneJson);
    test::Harness harness({.contentRoot = root, .registerTypes = test::RegisterTestTypes});
    try {
        harness.LoadScene("Bad");
        ADD_FAILURE() << "loaded without error";
    } catch (const engine::ContentError& e) {
        // Only the last part of the file path is compared, so the result does not depend on where
        // the system keeps temporary files.
        EXPECT_EQ(std::filesystem::path(e.file()).filename(), "Bad.json") << e.what();
        EXPECT_EQ(e.path(), bad.path) << e.what();
        EXPECT_THAT(e.what(), HasSubstr(bad.message));
    }
    std::filesystem::remove_all(root);
}

// Two kinds of refusal are kept apart. A float holds at most about 3.4e38, so 1e39 "does not fit",
// while 1e38 fits and is then refused by the field's range. A missing field is checked through its
// built-in value: {"speed": 1} leaves out health and is refused, yet {"health": 1} in
// "recordInArray" leaves out speed and passes, since the error is expected at the second element.
// Missing templates and assets are reported while the scene loads, even if the template is only
// held in a field for later use.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentValueErrors,
    testing::Values(
        BadValue{"intOverflow", WithFields(R"({"count": 10000000000})"),
                 "objects[0].components[0].fields.count",
                 "10000000000 does not fit this field, which holds whole numbers from -2147483648"},
        BadValue{"negativeUnsigned", WithFields(R"({"slots": -1})"), "objects[0].components[0].fields.slots",
                 "holds whole numbers from 0 to 4294967295"},
        BadValue{"wholeFromFraction", WithFields(R"({"slots": 2.5})"),
                 "objects[0].components[0].fields.slots", "expected a whole number"},
        BadValue{"floatOverflow", WithFields(R"({"ratio": 1e300})"), "objects[0].components[0].fields.ratio",
                 "does not fit this field, which holds finite numbers"},
        BadValue{"belowRange", WithFields(R"({"count": -3})"), "objects[0].components[0].fields.count",
                 "-3 is out of range: must be from 0 to 100"},
        BadValue{"aboveRange", WithFields(R"({"count": 1000000})"), "objects[0].components[0].fields.count",
                 "1000000 is out of range"},
        BadValue{"excludedMinimum", WithFields(R"({"ratio": 0})"), "objects[0].components[0].fields.ratio",
                 "must be above 0 and at most 1"},
        BadValue{"vectorAxisOutOfRange", WithFields(R"({"offset": [0, 1e38, 0]})"),
                 "objects[0].components[0].fields.offset[1]", "must be from -100000 to 100000"},
        BadValue{"vectorAxisOverflow", WithFields(R"({"offset": [0, 0, 1e39]})"),
                 "objects[0].components[0].fields.offset[2]", "does not fit"},
        BadValue{"arrayElement", WithFields(R"({"weights": [0.5, -1]})"),
                 "objects[0].components[0].fields.weights[1]", "must be at least 0"},
        BadValue{"recordField", WithFields(R"({"stats": {"health": 0}})"),
                 "objects[0].components[0].fields.stats.health", "must be above 0"},
        BadValue{"missingFieldWhoseDefaultIsOutOfRange", WithFields(R"({"stats": {"speed": 1}})"),
                 "objects[0].components[0].fields.stats.health",
                 "missing, and its built-in value does not do"},
        BadValue{"recordInArray", WithFields(R"({"waves": [{"health": 1}, {"health": -2}]})"),
                 "objects[0].components[0].fields.waves[1].health", "must be above 0"},
        BadValue{"zeroQuaternion", WithFields(R"({"turn": [0, 0, 0, 0]})"),
                 "objects[0].components[0].fields.turn", "needs a length above 0"},
        BadValue{"colourOverflow", WithFields(R"({"tint": [1, 1e39, 0]})"),
                 "objects[0].components[0].fields.tint[1]", "does not fit"},
        BadValue{"enumBeyondItsNames", WithFields(R"({"mode": 7})"), "objects[0].components[0].fields.mode",
                 "which holds 0 to 2"},
        BadValue{"methodArgument",
                 R"({"objects": [{"id": "p", "components": [{"type": "HookRecorder"}, {"type": "EveryField",
                     "fields": {"onValue": [{"target": {"ref": "p"}, "method": "Scale", "arg": 1e39}]}}]}]})",
                 "objects[0].components[1].fields.onValue[0].arg", "does not fit"},
        BadValue{"farPosition", R"({"objects": [{"position": [1e38, 0, 0]}]})", "objects[0].position[0]",
                 "must be from -100000 to 100000"},
        BadValue{"farChild", R"({"objects": [{"children": [{"position": [0, -200000, 0]}]}]})",
                 "objects[0].children[0].position[1]", "out of range"},
        BadValue{"missingTemplateInField", WithFields(R"({"spawn": {"template": "missing"}})"),
                 "objects[0].components[0].fields.spawn", "template 'missing' not found"},
        BadValue{"missingTemplateInstance", R"({"objects": [{"name": "A"}, {"template": "maps/none"}]})",
                 "objects[1].template", "template 'maps/none' not found"},
        BadValue{"missingAsset", WithFields(R"({"tuning": {"asset": "nope"}})"),
                 "objects[0].components[0].fields.tuning", "data asset 'nope' not found"},
        BadValue{"noObjects", R"({"objects": []})", "objects", "the scene has no objects"},
        BadValue{"noObjectList", R"({"settings": {}})", "objects", "expected an array of objects"}),
    [](const testing::TestParamInfo<BadValue>& info) { return std::string(info.param.name); });

// Nesting this deep would overflow the stack when the document is copied, printed or freed.
TEST(ContentNesting, DeeplyNestedJsonIsRefusedBeforeItIsBuilt) {
    // Far above the limit of 512 levels named in the expected message.
    constexpr std::size_t kDepth = 200000;
    // Every bracket is closed, so the text is well-formed JSON and depth is the only reason to
    // refuse it.
    const std::string deep = std::string(kDepth, '[') + std::string(kDepth, ']');
    // The nesting is tried in the scene's settings and in a component field, so the limit has to
    // hold wherever the depth occurs. WithFields copies its argument into a new string, so the
    // temporary behind c_str() lives long enough.
    for (const std::string& scene : {R"({"objects": [{"name": "A"}], "settings": )" + deep + "}",
                                     WithFields(("{\"weights\": " + deep + "}").c_str())}) {
        // Both rounds use the same folder name, which works because the folder is emptied on
        // creation and removed at the end of each round.
        const auto root = BadContentFolder("deep", scene);
        test::Harness harness({.contentRoot = root, .registerTypes = test::RegisterTestTypes});
        try {
            harness.LoadScene("Bad");
            ADD_FAILURE() << "loaded without error";
        } catch (const engine::ContentError& e) {
            EXPECT_THAT(e.what(), HasSubstr("Bad.json: malformed JSON: nested deeper than 512 levels"));
        }
        std::filesystem::remove_all(root);
    }
}

TEST(ContentRequirements, ASceneWithoutAComponentItNeedsIsRefused) {
    // Builds a registration function that adds one scene requirement to the usual test types. It
    // takes the place of RegisterTestTypes in the harness options, so it must call that itself or
    // the scene's component types would be unknown. The inner lambda keeps only the pointer, which
    // is enough for the string literals passed here.
    auto requiring = [](const char* type) {
        return [type](engine::Registry& r) {
            test::RegisterTestTypes(r);
            r.RequireInScene("Fields", type);
        };
    };
    // The object "Outside" in this scene carries a HookRecorder, so the requirement is met and
    // loading must not throw.
    test::Harness present({.registerTypes = requiring("HookRecorder")});
    EXPECT_NO_THROW(present.LoadScene("Fields"));
    test::Harness absent({.registerTypes = requiring("Passive")});
    try {
        absent.LoadScene("Fields");
        ADD_FAILURE() << "loaded without error";
    } catch (const engine::ContentError& e) {
        // No single object is at fault when a component is absent, so the path names the whole
        // list.
        EXPECT_EQ(e.path(), "objects");
        EXPECT_THAT(e.what(), HasSubstr("no object carries a Passive, which 'Fields' cannot run without"));
    }
}

}  // namespace
