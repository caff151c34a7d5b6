// Small components for engine tests: a hook recorder and a component with every kind of field.
#pragma once

#include <string>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/DataAsset.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Methods.h"
#include "platform/scene/Template.h"

namespace test {

/// Shared journal of hook calls: "label.Hook".
std::vector<std::string>& Journal();

// Supplies the components and data types engine tests put into scenes. HookRecorder turns each
// engine hook and each call by method name into a journal line, so a test can compare the order of
// calls across several objects. The journal is shared and outlives the components, which is how
// OnDestroy can still be read afterwards. The other types expose their members through Fields, for
// tests of loading and checking content.
class HookRecorder : public engine::Component {
public:
    std::string label = "?";
    void Fields(engine::FieldVisitor& v) override { v("label", label); }
    void Methods(engine::MethodTable& m) override {
        // These strings are the names content uses to call the methods. Between them they cover no
        // argument, a string and a float.
        m("Ping", &HookRecorder::Ping);
        m("SetLabel", &HookRecorder::SetLabel);
        m("Scale", &HookRecorder::Scale);
    }
    void Create() override { Note("Create"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Ping() { Note("Ping"); }
    void SetLabel(std::string value) { label = std::move(value); }
    // The cast drops the fraction: a factor of 2.7 on label "a" is recorded as "a.Scale 2".
    void Scale(float factor) { Note("Scale " + std::to_string(static_cast<int>(factor))); }

    // Uses the label held at the time of the call, so entries made after SetLabel carry the new
    // one.
    void Note(const std::string& hook) { Journal().push_back(label + "." + hook); }
};

/// Only Create/OnEnable: stays off the per-frame lists.
class Passive : public engine::Component {
public:
    int value = 0;
    void Fields(engine::FieldVisitor& v) override { v("value", value); }
};

// A plain struct, not a component: its Fields is not virtual, and EveryField nests it both singly
// and in a list.
struct Stats {
    int health = 0;
    float speed = 0;
    void Fields(engine::FieldVisitor& v) {
        v("health", health, engine::Above(0));
        v("speed", speed);
    }
};

enum class Mode { Idle, Walk, Run };

class TuningAsset : public engine::DataAsset {
public:
    float power = 0;
    std::vector<int> levels;
    void Fields(engine::FieldVisitor& v) override {
        v("power", power);
        v("levels", levels);
    }
};

class EveryField : public engine::Component {
public:
    bool flag = false;
    int count = 0;
    unsigned slots = 0;
    float ratio = 1;
    std::string text;
    engine::Vec3 offset{0.0f};
    engine::Quat turn{1, 0, 0, 0};
    engine::Color tint;
    Mode mode = Mode::Idle;
    std::vector<float> weights;
    Stats stats;
    std::vector<Stats> waves;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<HookRecorder> recorder;
    engine::TemplateRef spawn;
    engine::AssetRef<TuningAsset> tuning;
    engine::ContentEvent<> onFire;
    engine::ContentEvent<float> onValue;

    void Fields(engine::FieldVisitor& v) override {
        v("flag", flag);
        // The third argument limits the values a field accepts; fields without one are
        // unrestricted here.
        v("count", count, engine::Between(0, 100));
        v("slots", slots);
        v("ratio", ratio, engine::Above(0).AtMost(1));
        v("text", text);
        v("offset", offset, engine::InWorld());
        v("turn", turn);
        v("tint", tint);
        v("mode", mode);
        v("weights", weights, engine::AtLeast(0));
        v("stats", stats);
        v("waves", waves);
        v("target", target);
        v("recorder", recorder);
        v("spawn", spawn);
        v("tuning", tuning);
        v("onFire", onFire);
        v("onValue", onValue);
    }
};

// Matches the signature of HarnessOptions::registerTypes, so a test can hand it straight to the
// harness.
void RegisterTestTypes(engine::Registry& registry);

}  // namespace test

// The names must stay in the order of the enumerators: a new mode needs its name at the same
// position.
ENGINE_ENUM_NAMES(test::Mode, "Idle", "Walk", "Run");
