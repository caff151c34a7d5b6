// Scene changes: when they take effect, what runs in which order, and held async activation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/Harness.h"
#include "support/TestComponents.h"

using testing::ElementsAre;

namespace {

// Requests scene changes in different ways and checks when the new scene replaces the old one.
// LoadScene and LoadSceneAsync leave a pending request that a later frame carries out, while
// LoadSceneNow swaps scenes within the call. The fixture starts in Ordering with one frame already
// run, so the Start hooks are over and the journal holds only what a test sets off.
class SceneChange : public testing::Test {
protected:
    SceneChange() : harness({.registerTypes = test::RegisterTestTypes}) {
        harness.LoadScene("Ordering");
        harness.Frame();
        test::Journal().clear();
    }
    test::Harness harness;
};

TEST_F(SceneChange, TakesEffectAtTheEndOfTheRequestingFrame) {
    struct Requester : engine::Component {
        bool armed = false;
        // Leads to a local of the test, because the requester is destroyed with its scene before
        // the result is read.
        bool* sawOldScene = nullptr;
        void Update() override {
            if (!armed) return;
            engine::Scene::LoadScene("Second");
            *sawOldScene = engine::Scene::ActiveSceneName() == "Ordering";
        }
    };
    bool sawOldScene = false;
    auto* requester = harness.engine().CreateObject("req")->AddComponent<Requester>();
    requester->sawOldScene = &sawOldScene;
    harness.Frame();
    requester->armed = true;  // the requester belongs to the old scene and goes with it
    test::Journal().clear();
    harness.Frame();
    // Hooks that run later in the requesting frame still find the old scene. Its teardown goes in
    // two passes, OnDisable for both recorders and then OnDestroy for both, and the new scene's
    // Start waits for the next frame.
    EXPECT_TRUE(sawOldScene);
    EXPECT_EQ(harness.engine().activeScene().name(), "Second");
    // Old scene ran its whole frame, then was torn down, then the new one was created.
    EXPECT_THAT(test::Journal(),
                ElementsAre("a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnDisable",
                            "b.OnDisable", "a.OnDestroy", "b.OnDestroy", "e.Create", "e.OnEnable"));
    test::Journal().clear();
    harness.Frame();
    EXPECT_THAT(test::Journal(), ElementsAre("e.Start", "e.Update", "e.LateUpdate"));
}

TEST_F(SceneChange, SecondRequestWhileOneIsPendingIsIgnoredWithAWarning) {
    harness.engine().LoadScene("Second");
    harness.engine().LoadScene("Ordering");
    harness.Frame();
    EXPECT_EQ(harness.engine().activeScene().name(), "Second");
    EXPECT_THAT(harness.LogLines(engine::LogLevel::Warning),
                ElementsAre(testing::HasSubstr("scene load of 'Ordering' ignored")));
}

TEST_F(SceneChange, HeldAsyncLoadReportsNineTenthsFromTheNextFrameAndCreatesNothing) {
    auto op = harness.engine().LoadSceneAsync("Second");
    op->allowActivation = false;
    // Progress is still 0 until a frame has run, then holds at 0.9 for as long as activation is
    // withheld. The loop covers three frames to show that it neither creeps on nor finishes.
    EXPECT_EQ(op->progress(), 0.0f);
    for (int i = 0; i < 3; ++i) {
        harness.Frame();
        EXPECT_FLOAT_EQ(op->progress(), 0.9f);
        EXPECT_FALSE(op->isDone());
        EXPECT_EQ(harness.Find("E"), nullptr);
    }
    test::Journal().clear();
    op->allowActivation = true;
    harness.Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(harness.Find("E"), nullptr);
    EXPECT_EQ(harness.Find("A"), nullptr);
}

TEST_F(SceneChange, AnImmediateLoadDropsAHeldAsyncLoadSoLaterChangesGoThrough) {
    auto held = harness.engine().LoadSceneAsync("Second");
    held->allowActivation = false;
    harness.Frame();
    // Swaps at once and also clears the held request. If that stayed pending, the LoadScene below
    // would be ignored with a warning, as a second request is. The dropped operation never becomes
    // done.
    harness.engine().LoadSceneNow("Ordering");
    EXPECT_FALSE(harness.engine().sceneChangePending());
    harness.engine().LoadScene("Second");
    harness.Frame();
    EXPECT_EQ(harness.engine().activeScene().name(), "Second");
    EXPECT_FALSE(held->isDone());
    EXPECT_THAT(harness.LogLines(engine::LogLevel::Warning), testing::IsEmpty());
}

// The failure surfaces through fatalError() after the frame and not as an exception from it, and
// the scene that was active stays active. The ASSERT guards the dereference that follows it.
TEST_F(SceneChange, MissingSceneIsAFatalContentErrorNotACrash) {
    harness.engine().LoadScene("Nowhere");
    harness.Frame();
    ASSERT_TRUE(harness.engine().fatalError());
    EXPECT_THAT(*harness.engine().fatalError(), testing::HasSubstr("Nowhere.json: file not found"));
    EXPECT_EQ(harness.engine().activeScene().name(), "Ordering");
}

}  // namespace
