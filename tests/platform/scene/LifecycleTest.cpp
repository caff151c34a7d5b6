// Hook order and lifetime rules of objects and components.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/Harness.h"
#include "support/TestComponents.h"

using engine::SceneObject;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Drives objects and components through creation, activation, frames, destruction and quitting,
// and checks the order in which their hooks run. HookRecorder writes one journal line per hook,
// made of its label and the hook's name, and a test takes the lines after each step to see what
// that step caused. Hooks such as Create and OnEnable appear right after the call that triggers
// them, while Start, the updates and the teardown of destroyed objects need a harness frame.
class Lifecycle : public testing::Test {
protected:
    Lifecycle() : harness({.registerTypes = test::RegisterTestTypes}) { test::Journal().clear(); }
    // Hands over the lines and leaves the journal empty, so each check sees only what happened
    // since the previous take.
    std::vector<std::string> TakeJournal() { return std::exchange(test::Journal(), {}); }
    // On an active object AddComponent runs Create and OnEnable before it returns, so those two
    // are logged under the default label "?". Only later hooks carry the label given here.
    test::HookRecorder* AddRecorder(SceneObject* o, const std::string& label) {
        auto* r = o->AddComponent<test::HookRecorder>();
        r->label = label;
        return r;
    }
    test::Harness harness;
};

TEST_F(Lifecycle, SceneLoadCreatesEveryObjectThenRunsCreateAndEnableDepthFirst) {
    harness.LoadScene("Ordering");
    // C is inactive: neither it nor its child D is created.
    EXPECT_THAT(TakeJournal(), ElementsAre("a.Create", "a.OnEnable", "b.Create", "b.OnEnable"));
    // Start is held back until the first frame. Each phase covers the whole scene before the next
    // begins, so b has started before a gets its first Update.
    harness.Frame();
    EXPECT_THAT(TakeJournal(),
                ElementsAre("a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(Lifecycle, AddComponentAndSetActiveRunHooksInsideTheCall) {
    SceneObject* o = harness.engine().CreateObject("o");
    AddRecorder(o, "?");
    EXPECT_THAT(TakeJournal(), ElementsAre("?.Create", "?.OnEnable"));

    o->SetActive(false);
    EXPECT_THAT(TakeJournal(), ElementsAre("?.OnDisable"));
    // Already off, so it logs nothing. The take below would otherwise begin with a second
    // OnDisable. Create is not repeated on reactivation either.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("?.OnEnable"));
    o->SetActive(true);  // already on: nothing
    EXPECT_THAT(TakeJournal(), IsEmpty());
}

TEST_F(Lifecycle, ChildrenOfAnInactiveParentAreCreatedWhenTheyFirstBecomeActive) {
    harness.LoadScene("Ordering");
    TakeJournal();
    // One call wakes both objects: D's own flag is already on, and it was only held back by its
    // parent.
    harness.Find("C")->SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("c.Create", "c.OnEnable", "d.Create", "d.OnEnable"));
}

TEST_F(Lifecycle, StartRunsBeforeTheFirstUpdateAndComponentsEnabledLateWaitAFrame) {
    SceneObject* o = harness.engine().CreateObject("o");
    AddRecorder(o, "first");
    harness.Frame();
    // Added between two frames, so its Start is pending when the next frame begins and runs ahead
    // of the Update of a component that started earlier.
    AddRecorder(o, "second");
    TakeJournal();
    harness.Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("second.Start", "first.Update", "second.Update",
                                           "first.LateUpdate", "second.LateUpdate"));
}

TEST_F(Lifecycle, PerFrameHooksFollowFirstEnableOrderNotAddOrder) {
    SceneObject* late = harness.engine().CreateObject("late");
    // Switched off before the recorder is added, so that recorder is neither created nor enabled
    // yet. Its first enable comes after early's, which puts it second in the frame although it was
    // added first.
    late->SetActive(false);
    AddRecorder(late, "late");
    SceneObject* early = harness.engine().CreateObject("early");
    AddRecorder(early, "early");
    late->SetActive(true);
    harness.Frame();
    TakeJournal();
    harness.Frame();
    EXPECT_THAT(TakeJournal(),
                ElementsAre("early.Update", "late.Update", "early.LateUpdate", "late.LateUpdate"));
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdatesAndIsNotStartedUntilEnabled) {
    SceneObject* o = harness.engine().CreateObject("o");
    auto* r = AddRecorder(o, "r");
    // Disabled before a frame has run, so Start is still owed. Enabling later runs OnEnable within
    // the call, and Start follows in the next frame.
    r->SetEnabled(false);
    TakeJournal();
    harness.Frames(2);
    EXPECT_THAT(TakeJournal(), IsEmpty());
    r->SetEnabled(true);
    harness.Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"));
}

TEST_F(Lifecycle, DestroyNullsHandlesAtOnceAndRunsDisableAndDestroyAtTheEndOfTheFrame) {
    SceneObject* o = harness.engine().CreateObject("o");
    auto* r = AddRecorder(o, "r");
    SceneObject* child = harness.engine().CreateObject("child");
    child->transform().SetParent(&o->transform());
    engine::Ref<SceneObject> objectRef(o);
    engine::Ref<test::HookRecorder> componentRef(r);
    engine::Ref<SceneObject> childRef(child);
    harness.Frame();
    TakeJournal();

    // Destruction has two steps. References to the object, its component and its child read as
    // empty at once, and searches skip them, but the component itself must last until the end of
    // the frame because its teardown hooks still have to run.
    engine::Destroy(o);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(harness.engine().Find<test::HookRecorder>(), nullptr);
    EXPECT_THAT(TakeJournal(), IsEmpty());

    harness.Frame();
    // No further Update: only the two teardown hooks.
    EXPECT_THAT(TakeJournal(), ElementsAre("r.OnDisable", "r.OnDestroy"));
    EXPECT_EQ(harness.engine().activeScene().objects().size(), 0u);
}

TEST_F(Lifecycle, DeactivatingItselfInsideAHookFinishesThatHook) {
    // Turns its object off from within Start and then sets a flag, which shows that the hook was
    // not cut short. The Update of that same frame must already be skipped.
    struct SelfOff : engine::Component {
        bool after = false;
        void Start() override {
            object().SetActive(false);
            after = true;
        }
        void Update() override { ADD_FAILURE() << "no update once off"; }
    };
    SceneObject* o = harness.engine().CreateObject("o");
    auto* c = o->AddComponent<SelfOff>();
    harness.Frames(2);
    EXPECT_TRUE(c->after);
    EXPECT_FALSE(o->activeInHierarchy());
}

TEST_F(Lifecycle, InstantiateSetsThePoseBeforeHooksAndCopiesOfInactiveRootsRunNone) {
    struct PoseProbe : engine::Component {
        // Starts at a value that matches neither pose, so a Create that did not run would show.
        // The copy has to see (7, 8, 9) and not the source's (1, 2, 3).
        engine::Vec3 seen{-1.0f};
        void Create() override { seen = transform().position(); }
    };
    SceneObject* source = harness.engine().CreateObject("source");
    source->transform().SetPosition({1, 2, 3});
    source->AddComponent<PoseProbe>();
    SceneObject* copy =
        harness.engine().Instantiate(*source, engine::Vec3(7, 8, 9), engine::Quat(1, 0, 0, 0));
    EXPECT_EQ(copy->GetComponent<PoseProbe>()->seen, engine::Vec3(7, 8, 9));

    TakeJournal();
    SceneObject* dormant = harness.Spawn("dormant");
    EXPECT_FALSE(dormant->activeSelf());
    EXPECT_THAT(TakeJournal(), IsEmpty());
    // The first line logged already reads dormant, so the recorder's label is filled in before its
    // first hook runs.
    dormant->SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("dormant.Create", "dormant.OnEnable"));
}

TEST_F(Lifecycle, FindReturnsActiveObjectsOnlyLoadedSceneFirstAndSubclassesMatch) {
    struct Derived : test::HookRecorder {};
    SceneObject* kept = harness.engine().CreateObject("kept");
    AddRecorder(kept, "kept");
    // Has to come before the load, which would otherwise take the object away with the old scene.
    engine::KeepAcrossLoads(kept);
    harness.LoadScene("Ordering");
    EXPECT_EQ(harness.engine().Find<test::HookRecorder>()->label, "a");
    std::vector<std::string> labels;
    for (auto* r : harness.engine().FindAll<test::HookRecorder>()) labels.push_back(r->label);
    EXPECT_THAT(labels, ElementsAre("a", "b", "kept"));  // C and D are inactive

    SceneObject* extra = harness.engine().CreateObject("extra");
    // Counts as a fourth match beside a, b and kept: a search for HookRecorder accepts derived
    // types and looks at whether the object is active.
    extra->AddComponent<Derived>()->SetEnabled(false);  // own enabled flag does not matter
    EXPECT_EQ(harness.engine().FindAll<test::HookRecorder>().size(), 4u);
}

TEST_F(Lifecycle, KeptObjectsSurviveASceneChange) {
    harness.LoadScene("Ordering");
    SceneObject* a = harness.Find("A");
    engine::KeepAcrossLoads(harness.Find("B"));  // applies to the root
    engine::Ref<SceneObject> ref(a);
    harness.engine().LoadSceneNow("Second");
    // Only B was marked, yet the reference to its parent A is still set, so the mark reached the
    // top of the hierarchy.
    EXPECT_TRUE(ref);
    EXPECT_EQ(harness.Find("B")->transform().parent(), &a->transform());
}

TEST_F(Lifecycle, QuitRunsQuitHooksThenDestroysEverything) {
    struct QuitProbe : engine::Component {
        void OnApplicationQuit() override { test::Journal().push_back("quit"); }
        void OnDestroy() override { test::Journal().push_back("destroy"); }
    };
    harness.engine().CreateObject("q")->AddComponent<QuitProbe>();
    // No frame is run afterwards, so both the quit hooks and the destruction have to happen within
    // this call.
    harness.engine().Quit();
    EXPECT_THAT(TakeJournal(), ElementsAre("quit", "destroy"));
}

}  // namespace
