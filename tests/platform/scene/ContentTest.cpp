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

class Content : public testing::Test {
protected:
    Content() : harness({.registerTypes = test::RegisterTestTypes}) {
        test::Journal().clear();
        harness.LoadScene("Fields");
        holder = harness.Find("Holder");
        fields = holder->GetComponent<test::EveryField>();
        test::Journal().clear();
    }
    test::Harness harness;
    SceneObject* holder = nullptr;
    test::EveryField* fields = nullptr;
};

TEST_F(Content, LoadsEveryFieldKind) {
    EXPECT_TRUE(fields->flag);
    EXPECT_EQ(fields->count, 7);
    EXPECT_FLOAT_EQ(fields->ratio, 0.5f);
    EXPECT_EQ(fields->text, "hello");
    EXPECT_EQ(fields->offset, engine::Vec3(1, 0, -1));
    EXPECT_EQ(fields->tint, (engine::Color{1, 0, 0, 128.0f / 255.0f}));
    EXPECT_EQ(fields->mode, test::Mode::Run);
    EXPECT_THAT(fields->weights, ElementsAre(0.25f, 0.75f));
    EXPECT_EQ(fields->stats.health, 10);
    EXPECT_FLOAT_EQ(fields->stats.speed, 2.5f);
    ASSERT_EQ(fields->waves.size(), 2u);
    EXPECT_EQ(fields->waves[1].health, 2);
    EXPECT_EQ(holder->tag(), "Boss");
    EXPECT_EQ(holder->layer(), 12);
    EXPECT_NEAR(engine::Angle(holder->transform().rotation(), engine::Euler(0, 90, 0)), 0.0f, 1e-3f);
}

TEST_F(Content, ReferencesResolveToObjectsAndComponentsOfTheSameFile) {
    EXPECT_EQ(fields->target.get(), harness.Find("Child"));
    EXPECT_EQ(fields->recorder.get(), harness.Find("Outside")->GetComponent<test::HookRecorder>());
    EXPECT_EQ(fields->spawn.path(), "shot");
    EXPECT_FLOAT_EQ(fields->tuning->power, 12.5f);
}

TEST_F(Content, DataAssetsAreSharedByPath) {
    auto again = harness.engine().content().LoadAsset("tuning");
    EXPECT_EQ(again.get(), fields->tuning.get());
}

TEST_F(Content, ContentEventsCallBoundMethodsWithFixedOrRaisedArguments) {
    int codeCalls = 0;
    fields->onFire.AddListener(nullptr, [&] { ++codeCalls; });
    fields->onFire.Invoke();
    fields->onValue.Invoke(3.0f);
    EXPECT_THAT(test::Journal(), ElementsAre("outside.Ping", "renamed.Scale 3"));
    EXPECT_EQ(codeCalls, 1);
    fields->onFire.RemoveAllListeners();  // code listeners only
    fields->onFire.Invoke();
    EXPECT_EQ(codeCalls, 1);
    EXPECT_EQ(test::Journal().back(), "renamed.Ping");
}

TEST_F(Content, InstantiateOfALiveObjectRemapsInsideReferencesAndKeepsOutsideOnes) {
    fields->count = 99;  // state set at run time is copied too
    SceneObject* copy = harness.engine().Instantiate(*holder, engine::Vec3(0, 0, 10));
    auto* copied = copy->GetComponent<test::EveryField>();
    ASSERT_NE(copied, fields);
    EXPECT_EQ(copied->count, 99);
    EXPECT_EQ(copied->target.get(), &copy->transform().GetChild(0)->object());
    EXPECT_EQ(copied->recorder.get(), fields->recorder.get());  // outside the copied tree: unchanged
    EXPECT_EQ(copied->tuning.get(), fields->tuning.get());
    EXPECT_EQ(copy->transform().position(), engine::Vec3(0, 0, 10));
    EXPECT_EQ(copy->transform().GetChild(0)->position(), engine::Vec3(0, 1, 10));
    test::Journal().clear();
    copied->onFire.Invoke();  // its bindings still reach the outside object
    EXPECT_THAT(test::Journal(), ElementsAre("outside.Ping"));
}

TEST_F(Content, TemplateCopiesPointAtTheirOwnParts) {
    SceneObject* a = harness.engine().Instantiate(fields->spawn, engine::Vec3(1, 0, 0));
    SceneObject* b = harness.engine().Instantiate(fields->spawn);
    auto* tipA = a->transform().GetChild(0)->object().GetComponent<test::EveryField>();
    auto* tipB = b->transform().GetChild(0)->object().GetComponent<test::EveryField>();
    EXPECT_EQ(tipA->target.get(), &tipA->object());
    EXPECT_EQ(tipB->target.get(), &tipB->object());
    EXPECT_EQ(b->transform().position(), engine::Vec3(5, 5, 5));  // no pose given: the template's own
}

// ---- errors

struct BadContent {
    const char* name;
    const char* sceneJson;
    const char* expected;
};

class ContentErrors : public testing::TestWithParam<BadContent> {};

TEST_P(ContentErrors, NameTheFileAndThePath) {
    const BadContent& bad = GetParam();
    const auto root = std::filesystem::temp_directory_path() / ("content-errors-" + std::string(bad.name));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "templates");
    std::ofstream(root / "project.json") << R"({"tags": ["Boss"]})";
    std::ofstream(root / "scenes" / "Bad.json") << bad.sceneJson;
    std::ofstream(root / "templates" / "broken.json") << R"({"components": [{"type": "Nope"}]})";
    test::Harness harness({.contentRoot = root, .registerTypes = test::RegisterTestTypes});
    try {
        harness.LoadScene("Bad");
        ADD_FAILURE() << "loaded without error";
    } catch (const engine::ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr(bad.expected));
    }
    std::filesystem::remove_all(root);
}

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
        BadContent{
            "template",
            R"({"objects": [{"components": [{"type": "EveryField", "fields": {"spawn": {"template": "missing"}}}]}]})",
            "missing.json: file not found"},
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
        BadContent{"duplicateId", R"({"objects": [{"id": "x"}, {"id": "x"}]})", "duplicate id 'x'"}),
    [](const testing::TestParamInfo<BadContent>& info) { return std::string(info.param.name); });

}  // namespace
